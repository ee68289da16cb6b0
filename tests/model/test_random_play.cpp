// Long random games against the real window, each step checked against the reference model.
// The seed comes from DEVARARI_SEED or is drawn and printed; DEVARARI_ACTIONS sets the length.
#include "described.h"
#include "embedded_catalogues.h"
#include "game_model.h"
#include "language.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <optional>
#include <random>
#include <sstream>

using testing::SeenMessage;
using testing::WindowFixture;

namespace {

// SolveAndCheck bundles 25 key picks and the checks after them into one step, since single random
// picks would hardly ever put all 25 solution words on the board at once.
enum class Kind { PickMouse, PickKeys, Click, AccessKey, Key, Tab, BackTab, SolveAndCheck };

// How the About dialog is closed when an action opens it.
enum class Close { Enter, Esc, Ok, CloseBox };

// One step with every choice already drawn, so that a list of them can be replayed on a fresh
// window and printed in a report. Fields that a kind does not use keep their defaults.
struct Action {
    Kind kind = Kind::Tab;
    int house = 0, row = 0, entry = 0; // picks
    // A control name such as CMD_Restart for a click, but one of the letters U, P, R, O for an
    // access key, which buttonOfLetter turns into a name.
    std::string button;                // clicks and access keys
    Qt::Key key = Qt::Key_unknown;     // keys
    Close close = Close::Ok;           // if the About dialog opens
    int checks = 0;                    // solve and check

    std::string describe() const {
        std::ostringstream s;
        // Same order as the enumerators of Close, whose value indexes this array.
        const char* closes[] = {"Enter", "Esc", "OK", "close box"};
        switch (kind) {
        case Kind::PickMouse:
        case Kind::PickKeys:
            s << (kind == Kind::PickMouse ? "mouse pick '" : "key pick '")
              << model::entries(row)[size_t(entry)] << "' in " << model::listName(house, row);
            break;
        case Kind::Click:
            s << "click " << button;
            break;
        case Kind::AccessKey:
            s << "Alt+" << button;
            break;
        case Kind::Key:
            s << "key " << QKeySequence(key).toString().toStdString();
            break;
        case Kind::Tab:
            s << "Tab";
            break;
        case Kind::BackTab:
            s << "Shift+Tab";
            break;
        case Kind::SolveAndCheck:
            s << "solve, then check " << checks << " times";
            break;
        }
        // Printed for the three kinds that can reach the About dialog, whether or not it opened in
        // this step.
        if (kind == Kind::Click || kind == Kind::AccessKey || kind == Kind::Key)
            s << " (About closed by " << closes[int(close)] << ")";
        return s.str();
    }
};

// Anything but U, P or R gives CMD_O; draw supplies only the four letters.
const char* buttonOfLetter(const std::string& letter) {
    return letter == "U"   ? "CMD_Uputstvo"
           : letter == "P" ? "CMD_Provera"
           : letter == "R" ? "CMD_Restart"
                           : "CMD_O";
}

// The letter a button's caption marks, as the model captions it (in Serbian in Cyrillic, a
// Cyrillic letter).
Qt::Key accessKeyOf(const std::string& button) {
    // The check button's caption carries the number of attempts. The starting number serves at any
    // point of the game, as only the marked letter is read from it.
    const QString original =
        button == "CMD_Provera"
            ? described::checkCaption(described::facts()["attempts"].toInt())
            : described::control("FRM_Main", QString::fromStdString(button))["caption"].toString();
    const QString caption = QString::fromStdString(model::shown(original.toStdString()));
    // The mnemonic is Alt plus the letter; key() drops the Alt, which act passes as a modifier of
    // its own.
    return QKeySequence::mnemonic(caption)[0].key();
}

// What pressing a button does in the model: the messages it shows and whether About opens.
void press(model::Game& m, const std::string& button, std::vector<model::Message>& shown,
           bool& about) {
    // The messages replace what `shown` held, and `about` is only ever set to true, so the caller
    // starts it as false. Another name, such as CMD_Izlaz, changes nothing.
    if (button == "CMD_Uputstvo")
        shown = m.instructions();
    else if (button == "CMD_Provera")
        shown = m.check();
    else if (button == "CMD_Restart")
        m.restart();
    else if (button == "CMD_O")
        about = true;
}

// True for CMD_Izlaz too; the Key case in act deals with that button before it asks this.
bool isButton(const std::string& name) {
    return name.rfind("CMD_", 0) == 0;
}

// Totals over a whole game, tested at its end so that a run which never reached these situations
// does not pass.
struct Counts {
    int exhausted = 0, solved = 0, belowZero = 0, about = 0;
};

// One game played on a fresh window and a fresh model.
class Play {
public:
    // Plays `action`; returns a description of the first difference from the model, if any.
    std::optional<std::string> step(const Action& a) {
        std::vector<model::Message> expected;
        bool expectAbout = false;
        bool aboutOpened = false;
        f.activate();
        // Messages and the About dialog can come up while the input is still being handled, so
        // what answers them has to be in place before act runs. The same call plays the action in
        // the model and fills in what is expected.
        const QList<SeenMessage> seen = f.answering([&] {
            aboutOpened = f.withAbout([&] { act(a, expected, expectAbout); },
                                      [&](QDialog& d) { closeAbout(d, a.close); });
        });
        // Counted from the model's messages; each comparison adds 0 or 1.
        for (const auto& m : expected) {
            counts.exhausted += m == model::message("wrongAllUsed");
            counts.solved += m == model::message("right");
        }
        // Counts every step that ends with the attempts negative, not the times they fall below
        // zero.
        counts.belowZero += m.attempts < 0;
        counts.about += aboutOpened;

        // All differences of the step are gathered before returning, so one report shows the whole
        // picture; an empty text means the window and the model agree.
        std::ostringstream diff;
        if (aboutOpened != expectAbout)
            diff << "About " << (aboutOpened ? "opened" : "did not open") << "; ";
        std::vector<model::Message> shown;
        for (const SeenMessage& s : seen)
            shown.push_back({s.text.toStdString(), s.title.toStdString()});
        // Number, order, texts and titles must all agree. The report quotes just the first text of
        // each side, so a difference in a title alone shows the same text twice.
        if (shown != expected)
            diff << shown.size() << " messages shown (" << (shown.empty() ? "" : shown[0].text)
                 << "), " << expected.size() << " expected ("
                 << (expected.empty() ? "" : expected[0].text) << "); ";
        const QStringList board = f.board();
        // The board runs house by house: i = 7 is house 7 / 5 + 1 = 2, row 7 % 5 = 2, the same
        // place as (2 - 1) * 5 + 2 in the model's texts.
        for (int i = 0; i < 25; ++i)
            if (board[i].toStdString() != m.texts[size_t(i)])
                diff << model::listName(i / 5 + 1, i % 5) << " shows '" << board[i].toStdString()
                     << "', expected '" << m.texts[size_t(i)] << "'; ";
        for (int h = 1; h <= 5; ++h)
            if (f.houseColour(h).toStdString() != m.house[size_t(h - 1)])
                diff << "house " << h << " shows '" << f.houseColour(h).toStdString()
                     << "', expected '" << m.house[size_t(h - 1)] << "'; ";
        if (f.get<QLabel>("LBL_Provera")->text().toStdString() != std::to_string(m.attempts))
            diff << "LBL_Provera is " << f.get<QLabel>("LBL_Provera")->text().toStdString()
                 << ", expected " << m.attempts << "; ";
        if (f.checkCaption().toStdString() != m.checkCaption)
            diff << "the check button reads " << f.checkCaption().toStdString() << ", expected "
                 << m.checkCaption << "; ";
        // A window remembers its focus widget even while it is not the active one, so this does
        // not depend on the desktop's active window.
        const QWidget* focus = f.window().focusWidget();
        const std::string focused = focus ? focus->objectName().toStdString() : "nothing";
        if (focused != m.focus)
            diff << "the focus is on " << focused << ", expected " << m.focus << "; ";
        if (diff.str().empty())
            return std::nullopt;
        return diff.str();
    }

    // Public because draw looks at the focus in it before choosing the next action.
    model::Game m;
    Counts counts;

private:
    // Does the same thing to the window and to the model, and leaves in `expected` and `about`
    // what the model says the window must show.
    void act(const Action& a, std::vector<model::Message>& expected, bool& about) {
        switch (a.kind) {
        case Kind::PickMouse:
        case Kind::PickKeys: {
            const auto list = model::listName(a.house, a.row);
            const auto text = QString::fromStdString(model::entries(a.row)[size_t(a.entry)]);
            if (a.kind == Kind::PickMouse) {
                f.pickByMouse(list, text);
                m.pick(a.house, a.row, a.entry);
            } else {
                f.pickByKeys(list, text); // every arrow step on the way is a pick
                m.pickByKeys(a.house, a.row, a.entry);
            }
            // A pick leaves the focus on its list, by mouse and by keys alike.
            m.focus = list;
            break;
        }
        case Kind::Click:
            QTest::mouseClick(f.w(a.button), Qt::LeftButton);
            // Set before press, so that anything the button itself does to the focus in the model
            // has the last word.
            m.focus = a.button;
            press(m, a.button, expected, about);
            break;
        case Kind::AccessKey: {
            const std::string button = buttonOfLetter(a.button);
            f.key(accessKeyOf(button), Qt::AltModifier);
            press(m, button, expected, about); // an access key leaves the focus where it is
            break;
        }
        case Kind::Key:
            // draw avoids these keys too, but shrink drops earlier actions, which can move the
            // focus: without a Tab before it, a Space meant for a button may land on a list. Such
            // a key is then skipped on both sides.
            if ((a.key == Qt::Key_Space && m.focus.rfind("CMB_", 0) == 0) ||
                (a.key != Qt::Key_Escape && m.focus == "CMD_Izlaz"))
                break; // opening a drop-down or ending the game is not played
            f.key(a.key);
            // The order matters: Escape restarts wherever the focus is, even on a button. Enter
            // and Space press the button that has the focus. Elsewhere Enter checks, while Space
            // is expected to do nothing.
            if (a.key == Qt::Key_Escape)
                m.restart();
            else if (isButton(m.focus))
                press(m, m.focus, expected, about);
            else if (a.key != Qt::Key_Space)
                expected = m.check();
            break;
        case Kind::Tab:
            f.key(Qt::Key_Tab);
            m.tab(1);
            break;
        case Kind::BackTab:
            f.key(Qt::Key_Backtab, Qt::ShiftModifier);
            m.tab(-1);
            break;
        case Kind::SolveAndCheck:
            // Fills every list whatever it showed before, so the step works from any state of the
            // game.
            for (int h = 1; h <= 5; ++h)
                for (int row = 0; row < 5; ++row) {
                    const auto& word = model::solutionWord(h, row);
                    const auto& list = model::entries(row);
                    // The word must be among the row's entries; if it were not, this would give 6,
                    // one past the last entry.
                    const int entry = int(std::find(list.begin(), list.end(), word) - list.begin());
                    f.pickByKeys(model::listName(h, row), QString::fromStdString(word));
                    m.pickByKeys(h, row, entry);
                }
            // The list filled last, that of house 5 and row 4, keeps the focus.
            m.focus = "CMB_5_Ljubimac";
            for (int i = 0; i < a.checks; ++i) {
                QTest::mouseClick(f.w("CMD_Provera"), Qt::LeftButton);
                m.focus = "CMD_Provera";
                const auto shown = m.check();
                // Appended, not assigned: the step compares the messages of all its clicks as one
                // sequence.
                expected.insert(expected.end(), shown.begin(), shown.end());
            }
            break;
        }
    }

    static void closeAbout(QDialog& d, Close how) {
        // The first three ways act on this button, so the dialog must have a child of that name;
        // the close box does without it.
        QWidget* ok = d.findChild<QWidget*>("CMD_Ok");
        switch (how) {
        case Close::Enter:
            QTest::keyClick(ok, Qt::Key_Return);
            break;
        case Close::Esc:
            QTest::keyClick(ok, Qt::Key_Escape);
            break;
        case Close::Ok:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Close::CloseBox:
            d.close();
            break;
        }
    }

    // Created together with the model, so both start from a new game. They must be driven in
    // pairs, or every later comparison may differ.
    WindowFixture f;
};

// A random action, drawn with the model's state in view (Space only off the lists).
Action draw(std::mt19937_64& random, const model::Game& m) {
    // Gives 0 to n - 1. Each call advances the generator, so adding, removing or reordering calls
    // changes what a seed plays. The distribution's results also depend on the standard library,
    // so a seed replays alike only with the same one.
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    Action a;
    a.kind = Kind::Tab;
    a.close = Close(pick(4));
    // Out of 100: 22 mouse picks, 22 key picks, 14 clicks, 3 access keys, 19 keys, 12 Tabs, 6
    // Shift+Tabs and 2 solves.
    const int roll = pick(100);
    if (roll < 22) {
        a.kind = Kind::PickMouse;
        a.house = 1 + pick(5);
        a.row = pick(5);
        a.entry = pick(6);
    } else if (roll < 44) {
        a.kind = Kind::PickKeys;
        a.house = 1 + pick(5);
        a.row = pick(5);
        a.entry = pick(6);
    } else if (roll < 58) {
        const char* buttons[] = {"CMD_Uputstvo", "CMD_Provera", "CMD_Restart", "CMD_O"};
        a.kind = Kind::Click;
        a.button = buttons[pick(4)];
    } else if (roll < 61) { // few: each waits out the button's click animation
        const char* letters[] = {"U", "P", "R", "O"};
        a.kind = Kind::AccessKey;
        a.button = letters[pick(4)];
    } else if (roll < 80) {
        // Space opens a list's drop-down, and Enter or Space on CMD_Izlaz would end the game.
        const Qt::Key keys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
        // Space stands last in the array so that drawing from the first three leaves it out while
        // a list has the focus.
        a.kind = Kind::Key;
        a.key = m.focus == "CMD_Izlaz" ? Qt::Key_Escape
                                       : keys[pick(m.focus.rfind("CMB_", 0) == 0 ? 3 : 4)];
    } else if (roll < 92) {
        a.kind = Kind::Tab;
    } else if (roll < 98) {
        a.kind = Kind::BackTab;
    } else {
        a.kind = Kind::SolveAndCheck;
        a.checks = 1 + pick(6);
    }
    // Replaces the choice drawn at the top for the kinds that can open the dialog; dropping either
    // draw would shift all the later ones.
    if (a.kind == Kind::Click || a.kind == Kind::AccessKey || a.kind == Kind::Key)
        a.close = Close(pick(4));
    return a;
}

// Replays `actions` on a fresh window: whether some step differs from the model.
bool fails(const std::vector<Action>& actions) {
    // Any difference at any step counts, so a shortened list may fail in another way than the one
    // first reported.
    Play play;
    for (const Action& a : actions)
        if (play.step(a))
            return true;
    return false;
}

// The failing prefix with every action dropped that the failure does not need.
std::vector<Action> shrink(std::vector<Action> actions) {
    // The index moves on only past an action that is needed, since a drop brings the next one to
    // the same place. The last action, where the failure showed, is never tried. With A, B, C, D
    // where B and D matter: A goes, B stays, C goes, and B, D remain.
    for (size_t i = 0; i + 1 < actions.size();) {
        std::vector<Action> fewer = actions;
        fewer.erase(fewer.begin() + long(i));
        if (fails(fewer))
            actions = std::move(fewer);
        else
            ++i;
    }
    return actions;
}

} // namespace

class RandomPlay : public QObject {
    Q_OBJECT
private slots:
    // DEVARARI_LANGUAGE plays in a shipped language: the game and the model both show its
    // catalogue's texts.
    void initTestCase() {
        // Qt Test runs this slot before the tests, so the language is set before any window or
        // model is made.
        const QByteArray language = qgetenv("DEVARARI_LANGUAGE");
        if (language.isEmpty())
            return;
        const auto catalogue =
            puzzle::Catalogue::fromMo(puzzle::embeddedCatalogue(language.toStdString()));
        // A failure here keeps the test itself from running.
        QVERIFY2(catalogue, "a shipped language");
        puzzle::useLanguage(language.toStdString(), *catalogue);
        // The catalogue is copied into the function, which the model goes on calling after this
        // slot's own copy is gone.
        model::translateWith([catalogue = *catalogue](const std::string& text) {
            return std::string(catalogue.find(text));
        });
    }

    void playAgainstTheModel() {
        // A DEVARARI_SEED that is not a number counts as 0.
        const quint64 seed = qEnvironmentVariableIsSet("DEVARARI_SEED")
                                 ? qEnvironmentVariable("DEVARARI_SEED").toULongLong()
                                 : std::random_device()();
        // Unset, unreadable, zero or negative values all give 20000.
        const int length = qEnvironmentVariableIntValue("DEVARARI_ACTIONS") > 0
                               ? qEnvironmentVariableIntValue("DEVARARI_ACTIONS")
                               : 20000;
        // Printed before the first action, so a run that crashes can still be replayed.
        qInfo("seed %llu, %d actions (replay with DEVARARI_SEED=%llu)", seed, length, seed);
        std::mt19937_64 random(seed);

        Play play;
        std::vector<Action> actions;
        for (int i = 0; i < length; ++i) {
            // Stored before it is played, so on a failure the list ends with the action that
            // differs, as shrink expects.
            actions.push_back(draw(random, play.m));
            // Also before the step: if the window hangs or crashes, the last line names the
            // action.
            if (qEnvironmentVariableIsSet("DEVARARI_TRACE"))
                qInfo("%d: %s", i + 1, actions.back().describe().c_str());
            if (const auto diff = play.step(actions.back())) {
                std::ostringstream report;
                report << "seed " << seed << ": step " << i + 1 << " (" << actions.back().describe()
                       << ") differs: " << *diff << "\nshortest failing prefix:";
                // Shrinking replays the game once for each action but the last: 400 actions mean
                // 399 replays of up to 399 steps, each on a new window.
                const auto shortest = actions.size() <= 400 ? shrink(actions) : actions;
                if (actions.size() > 400)
                    report << " (" << actions.size() << " actions, too long to shrink)";
                for (const Action& a : shortest)
                    report << "\n  " << a.describe();
                QFAIL(report.str().c_str());
            }
        }
        qInfo("%d exhausted rounds, %d congratulations, %d steps below zero, %d About dialogs",
              play.counts.exhausted, play.counts.solved, play.counts.belowZero, play.counts.about);
        // A short DEVARARI_ACTIONS can fail here without any difference: with 2 solves in 100
        // draws, 10 actions contain none about 82 times in 100.
        QVERIFY(play.counts.exhausted > 0);
        QVERIFY(play.counts.solved > 0);
        QVERIFY(play.counts.belowZero > 0);
        QVERIFY(play.counts.about > 0);
    }
};

QTEST_MAIN(RandomPlay)
#include "test_random_play.moc"
