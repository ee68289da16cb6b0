// The game's rules played on the in-memory window: colours, Restart, the check and its attempts.
#include "described.h"
#include "game.h"
#include "puzzle_data.h"
#include "recording_window.h"

#include <QtTest>

using namespace puzzle;
using testing::RecordingWindow;
using testing::Snapshot;

namespace {

// Plays the game's handlers on a RecordingWindow and compares the resulting texts, pictures,
// messages and log with the texts and numbers of described and the puzzle's own tables. A test
// sets up a board through pick, forceText or makeWrong, triggers a handler directly or by control
// name, and compares snapshots taken before and after. A message carries its own snapshot, which
// is how the tests tell changes made before it from those made after it. Each test builds its own
// window, so no attempts or texts carry over.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A board with nothing to do with the solution: every list at its blank entry.
bool allBlank(const Snapshot& s) {
    // The blank entry is one space. A window just opened has "" in its lists and so does not count
    // as blank here.
    return std::all_of(s.lists.begin(), s.lists.end(),
                       [](const auto& cell) { return cell.second == " "; });
}

bool noHousePictures(const Snapshot& s) {
    // A null picture is what an empty house box holds.
    return std::all_of(s.houseBoxes.begin(), s.houseBoxes.end(),
                       [](const auto& box) { return box.second == nullptr; });
}

// The kinds of wrong board the check must refuse.
enum class Wrong {
    Untouched,
    OneBlank,
    OneEmpty,
    CaseDiffers,
    TwoSwapped,
    TrailingSpace,
    AllBlank
};

// Most kinds start from the full solution and spoil one or two lists, so that a check that
// overlooks just that difference would take the board as right.
void makeWrong(RecordingWindow& w, Wrong how) {
    // Leaves before the solution is filled in, so every list still holds the "" it opened with.
    if (how == Wrong::Untouched)
        return;
    w.fillSolution();
    switch (how) {
    case Wrong::OneBlank:
        w.pick("CMB_4_Sport", " ");
        break;
    case Wrong::OneEmpty:
        // forceText goes round the check for listed entries that pick makes, so texts no player
        // could choose can be placed.
        w.forceText("CMB_5_Ljubimac", "");
        break;
    case Wrong::CaseDiffers:
        w.forceText("CMB_1_Boja", "zuta");
        break;
    case Wrong::TwoSwapped:
        // Both drinks are words their lists offer, or pick would throw, so only their places can
        // give the board away.
        w.pick("CMB_2_Pice", "Mleko");
        w.pick("CMB_3_Pice", "Caj");
        break;
    case Wrong::TrailingSpace:
        w.forceText("CMB_3_Poreklo", "Britanac ");
        break;
    case Wrong::AllBlank:
        // Takes back the whole solution just filled in; a temporary Game will do, as the result is
        // kept in the window.
        Game(w).Restart();
        break;
    default:
        break;
    }
}

} // namespace

// Lets Qt carry the enum in a QVariant, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(Wrong)

class GameRules : public QObject {
    Q_OBJECT
private slots:
    // The colour rule: from what a house box showed, a text in its colour list leads to a picture.
    void colourRule_data() {
        QTest::addColumn<QString>("before"); // colour shown before, "" for none
        QTest::addColumn<QString>("text");   // text of the house's colour list
        QTest::addColumn<QString>("after");  // colour shown after, "" for none
        QTest::newRow("empty text clears") << "Crvena"
                                           << ""
                                           << "";
        QTest::newRow("empty text on empty") << ""
                                             << ""
                                             << "";
        // Every colour is tried on an empty box and over an existing picture. Plava over Plava is
        // among these, so choosing the same colour again must keep it.
        for (const auto& colour : colourPictures()) {
            QTest::addRow("%s on empty", colour.word.data())
                << "" << q(colour.word) << q(colour.word);
            QTest::addRow("%s replaces Plava", colour.word.data())
                << "Plava" << q(colour.word) << q(colour.word);
        }
        QTest::newRow("blank keeps colour") << "Zelena"
                                            << " "
                                            << "Zelena";
        QTest::newRow("blank keeps empty") << ""
                                           << " "
                                           << "";
        QTest::newRow("other case keeps") << "Bela"
                                          << "crvena"
                                          << "Bela";
        QTest::newRow("padded word keeps") << "Bela"
                                           << " Crvena"
                                           << "Bela";
        QTest::newRow("word of another row keeps") << "Zuta"
                                                   << "Danac"
                                                   << "Zuta";
    }
    // Runs each row for every house on a new window. The rule under test has three outcomes: a
    // colour word sets its picture, an empty text clears the box, and any other text leaves it
    // alone.
    void colourRule() {
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QString, after);
        for (int house = 1; house <= houseCount; ++house) {
            RecordingWindow w;
            Game game(w);
            const std::string list = cellName(house, Category::Boja);
            const std::string box = houseBoxName(house);
            // The picture is put in directly, so the starting state does not depend on the rule
            // being tested.
            if (!before.isEmpty())
                w.setPicture(box, w.storePicture(before.toStdString()));
            const Snapshot start = w.snapshot();

            // forceText accepts texts that are not entries and writes nothing to the log, so the
            // one read counted below is the game's own.
            w.forceText(list, text.toStdString());
            game.CMB_Boja_Click(house);

            const Snapshot end = w.snapshot();
            // Compares with the very picture of the colour store; a null Picture stands for an
            // emptied box.
            QCOMPARE(end.houseBoxes.at(box),
                     after.isEmpty() ? Picture{} : w.storePicture(after.toStdString()));
            for (int other = 1; other <= houseCount; ++other)
                if (other != house)
                    QCOMPARE(end.houseBoxes.at(houseBoxName(other)),
                             start.houseBoxes.at(houseBoxName(other)));
            // The rule reads its list once and touches nothing but its own box.
            QCOMPARE(std::count(w.operations.begin(), w.operations.end(), "listText " + list), 1);
            QCOMPARE(end.attempts, start.attempts);
            QCOMPARE(end.checkCaption, start.checkCaption);
        }
    }

    // One colour may stand on several houses; each box then shares the one picture.
    void sameColourOnSeveralHouses() {
        RecordingWindow w;
        Game game(w);
        for (int house : {1, 3, 5}) {
            w.pick(cellName(house, Category::Boja), "Crvena");
            // pick only changes the text. The click has to be sent separately, here by control
            // name, which tests the dispatch as well.
            game.click(cellName(house, Category::Boja));
        }
        const Snapshot s = w.snapshot();
        for (int house : {1, 3, 5})
            QCOMPARE(s.houseBoxes.at(houseBoxName(house)), w.storePicture("Crvena"));
        for (int house : {2, 4})
            QCOMPARE(s.houseBoxes.at(houseBoxName(house)), Picture{});
    }

    void restartClearsTheBoardButNotTheCount() {
        RecordingWindow w;
        Game game(w);
        w.fillSolution();
        // Gives all the houses pictures first, so that clearing them can be seen.
        for (int house = 1; house <= houseCount; ++house)
            game.CMB_Boja_Click(house);
        // Puts the label and the button at one attempt by hand; if Restart reset the count to
        // three, the checks below would notice.
        w.setLabelCaption("LBL_Provera", "1");
        w.setButtonCaption("CMD_Provera", described::checkCaption(1).toStdString());
        // The two captions just set were logged, and the log is compared as a whole below.
        w.operations.clear();

        game.Restart();

        const Snapshot s = w.snapshot();
        QVERIFY(allBlank(s));
        QVERIFY(noHousePictures(s));
        QCOMPARE(s.attempts, std::string("1"));
        QCOMPARE(s.checkCaption, described::checkCaption(1).toStdString());
        // Texts first, house by house and row by row, then the five boxes in order.
        std::vector<std::string> expected;
        // 25 texts and then 5 boxes make 30 entries. Since listText is logged too, a Restart that
        // read any list would also fail this comparison.
        for (int house = 1; house <= houseCount; ++house)
            for (const auto& row : categories)
                expected.push_back("setListText " + cellName(house, row.category));
        for (int house = 1; house <= houseCount; ++house)
            expected.push_back("setPicture " + houseBoxName(house));
        QCOMPARE(w.operations, expected);
    }

    // Any wrong board costs one attempt and asks for another try; the board stays as it was.
    void wrongBoard_data() {
        QTest::addColumn<Wrong>("how");
        QTest::newRow("nothing chosen yet") << Wrong::Untouched;
        QTest::newRow("24 right, one blank") << Wrong::OneBlank;
        QTest::newRow("24 right, one empty") << Wrong::OneEmpty;
        QTest::newRow("a word in lower case") << Wrong::CaseDiffers;
        QTest::newRow("two drinks swapped") << Wrong::TwoSwapped;
        QTest::newRow("a word with a trailing space") << Wrong::TrailingSpace;
        QTest::newRow("everything blank") << Wrong::AllBlank;
    }
    void wrongBoard() {
        QFETCH(Wrong, how);
        RecordingWindow w;
        makeWrong(w, how);
        const Snapshot before = w.snapshot();

        // One check on a window that opened with three attempts, so the numbers below go from 3 to
        // 2.
        Game(w).CMD_Provera_Click();

        QCOMPARE(w.messages.size(), size_t(1));
        const auto& m = w.messages.front();
        QCOMPARE(q(m.text), described::message("wrongAttemptsLeft"));
        QCOMPARE(q(m.title), described::message("title"));
        // Fixes the order of the updates: the label already says 2 while the message is open, but
        // the button still says 3 and changes only after the message is closed.
        QCOMPARE(m.whileOpen.attempts, std::string("2"));
        QCOMPARE(m.whileOpen.checkCaption, described::checkCaption(3).toStdString());
        const Snapshot after = w.snapshot();
        QCOMPARE(after.checkCaption, described::checkCaption(2).toStdString());
        // Texts and pictures must both survive, so that the player can correct the board instead
        // of starting over.
        QCOMPARE(after.lists, before.lists);
        QCOMPARE(after.houseBoxes, before.houseBoxes);
    }

    // Three wrong checks: two ask again, the third clears the board before its message shows.
    void threeWrongChecksStartARound() {
        RecordingWindow w;
        Game game(w);
        // Puts a colour and its picture on the board, so that the clearing after the third check
        // has something to remove.
        w.pick("CMB_2_Boja", "Crvena");
        game.CMB_Boja_Click(2);
        for (int i = 0; i < 3; ++i)
            game.CMD_Provera_Click();

        QCOMPARE(w.messages.size(), size_t(3));
        // The button lags one behind during a message: at the second wrong check it still shows 2,
        // and it moves to 1 afterwards.
        QCOMPARE(w.messages[1].whileOpen.checkCaption, described::checkCaption(2).toStdString());
        QCOMPARE(q(w.messages[1].text), described::message("wrongAttemptsLeft"));
        const auto& last = w.messages[2];
        QCOMPARE(q(last.text), described::message("wrongAllUsed"));
        QVERIFY(allBlank(last.whileOpen));
        QVERIFY(noHousePictures(last.whileOpen));
        // By the time the last message opens, the label is back at 3 and the board is empty, while
        // the button still shows the 1 from the previous check.
        QCOMPARE(last.whileOpen.attempts, std::string("3"));
        QCOMPARE(last.whileOpen.checkCaption, described::checkCaption(1).toStdString());
        QCOMPARE(w.snapshot().checkCaption, described::checkCaption(3).toStdString());

        // The fresh round counts down from three again.
        game.CMD_Provera_Click();
        // A fourth check must give 2, which shows that the count itself was reset and not just its
        // caption.
        QCOMPARE(w.snapshot().checkCaption, described::checkCaption(2).toStdString());
    }

    // A right board is congratulated at any count, spends the attempt and is left standing.
    void rightAnswer_data() {
        QTest::addColumn<int>("wrongBefore");
        QTest::addColumn<QString>("caption");
        // The caption is 3 less the wrong checks and less the right one: with two wrong before, 3
        // - 2 - 1 = 0. Three wrong ones would already start a new round.
        QTest::newRow("first check") << 0 << described::checkCaption(2);
        QTest::newRow("second check") << 1 << described::checkCaption(1);
        QTest::newRow("third check") << 2 << described::checkCaption(0);
    }
    void rightAnswer() {
        QFETCH(int, wrongBefore);
        QFETCH(QString, caption);
        RecordingWindow w;
        Game game(w);
        // These checks run on the untouched board, which is wrong; the solution is filled in only
        // afterwards.
        for (int i = 0; i < wrongBefore; ++i)
            game.CMD_Provera_Click();
        w.fillSolution();
        const Snapshot before = w.snapshot();

        game.CMD_Provera_Click();

        // The messages of the earlier wrong checks are in the list too, so the last one is the one
        // to look at.
        const auto& m = w.messages.back();
        QCOMPARE(q(m.text), described::message("right"));
        QCOMPARE(q(m.title), described::message("title"));
        QCOMPARE(q(w.snapshot().checkCaption), caption);
        QCOMPARE(w.snapshot().lists, before.lists);
    }

    // Checking a solved board again keeps counting, below zero, until a wrong check at zero or
    // less starts a fresh round at once.
    void countGoesBelowZeroUntilAWrongCheck_data() {
        QTest::addColumn<int>("rightChecks");
        QTest::addColumn<QString>("caption");
        // Each right check takes one from three with no lower limit, so eight of them give 3 - 8 =
        // -5.
        QTest::newRow("down to zero") << 3 << described::checkCaption(0);
        QTest::newRow("one below") << 4 << described::checkCaption(-1);
        QTest::newRow("five below") << 8 << described::checkCaption(-5);
    }
    void countGoesBelowZeroUntilAWrongCheck() {
        QFETCH(int, rightChecks);
        QFETCH(QString, caption);
        RecordingWindow w;
        Game game(w);
        w.fillSolution();
        for (int i = 0; i < rightChecks; ++i)
            game.CMD_Provera_Click();
        QCOMPARE(q(w.snapshot().checkCaption), caption);
        QCOMPARE(int(w.messages.size()), rightChecks);

        // Spoils one list of the solved board, so the next check is a wrong one.
        w.pick("CMB_1_Pice", "Mleko");
        game.CMD_Provera_Click();

        // After three right checks the count is 0 and this check takes it to -1, after eight to
        // -6. A rule that started a new round only at exactly zero would miss all these cases.
        QCOMPARE(q(w.messages.back().text), described::message("wrongAllUsed"));
        QVERIFY(allBlank(w.snapshot()));
        QCOMPARE(w.snapshot().checkCaption, described::checkCaption(3).toStdString());
    }

    void restartGivesNoAttemptsBack() {
        RecordingWindow w;
        Game game(w);
        game.CMD_Provera_Click();
        game.click("CMD_Restart");
        game.CMD_Provera_Click();
        // Two checks with a restart between them leave 3 - 2 = 1; had Restart given attempts back,
        // the caption would say 2.
        QCOMPARE(w.snapshot().checkCaption, described::checkCaption(1).toStdString());
    }

    void instructionsText() {
        const QString text = q(puzzle::instructionsText());
        QCOMPARE(text, described::message("instructions"));
        // Lines are broken by carriage returns alone; the message box wraps the paragraphs.
        QVERIFY(!text.contains('\n'));
        // The text promises as many attempts as the check gives.
        QVERIFY(text.contains(QString("Imate ukupno %1 pokusaja").arg(attemptsPerRound)));
    }

    // The instructions are the same in any state and leave that state alone.
    void instructionsChangeNothing_data() {
        QTest::addColumn<Wrong>("board");
        QTest::addColumn<int>("checks");
        QTest::newRow("at start") << Wrong::Untouched << 0;
        QTest::newRow("after a check") << Wrong::OneBlank << 1;
        // Two checks stay below the three that would start a new round, so the count in force is 1
        // when the instructions open.
        QTest::newRow("after a restart") << Wrong::AllBlank << 2;
    }
    void instructionsChangeNothing() {
        QFETCH(Wrong, board);
        QFETCH(int, checks);
        RecordingWindow w;
        Game game(w);
        makeWrong(w, board);
        for (int i = 0; i < checks; ++i)
            game.CMD_Provera_Click();
        // Taken after the checks, so the comparison covers the state they left and not the opening
        // one.
        const Snapshot before = w.snapshot();
        // The checks showed messages of their own; without this the count of one below would not
        // hold.
        w.messages.clear();

        game.click("CMD_Uputstvo");

        QCOMPARE(w.messages.size(), size_t(1));
        QCOMPARE(w.messages[0].text, puzzle::instructionsText());
        QCOMPARE(q(w.messages[0].title), described::message("title"));
        const Snapshot after = w.snapshot();
        QCOMPARE(after.lists, before.lists);
        QCOMPARE(after.houseBoxes, before.houseBoxes);
        QCOMPARE(after.attempts, before.attempts);
        QCOMPARE(after.checkCaption, before.checkCaption);
    }

    // Which controls of each form have a click handler, and what each asks of the window last.
    void clickHandlers_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("handled");
        // Rows without a handler give "", which is not compared: for them the log must be empty.
        QTest::addColumn<QString>("effect"); // the last thing the handler asked of the window
        const QString main = q(mainForm), about = q(aboutForm);
        for (int house = 1; house <= houseCount; ++house)
            QTest::addRow("colour list %d", house)
                << main << q(cellName(house, Category::Boja)) << true
                << q("setPicture " + houseBoxName(house));
        QTest::newRow("drink list") << main << "CMB_2_Pice" << false << "";
        QTest::newRow("sport list") << main << "CMB_5_Sport" << false << "";
        QTest::newRow("house label") << main << "LBL_Kuca_1" << false << "";
        QTest::newRow("house box") << main << "PIC_Kuca_1" << false << "";
        QTest::newRow("instructions") << main << "CMD_Uputstvo" << true << "showMessage";
        // The caption comes last because the check changes it after its message has closed.
        QTest::newRow("check") << main << "CMD_Provera" << true << "setButtonCaption CMD_Provera";
        QTest::newRow("restart") << main << "CMD_Restart" << true << "setPicture PIC_Kuca_5";
        QTest::newRow("about") << main << "CMD_O" << true << "showFormModally FRM_O";
        QTest::newRow("exit") << main << "CMD_Izlaz" << true << "endProgram";
        QTest::newRow("about's OK") << about << "CMD_Ok" << true << "unloadForm";
        QTest::newRow("about's icon") << about << "IMG_Icon" << false << "";
        // A control name is valid only on its own form, so names handled by one form are also
        // tried on the other.
        QTest::newRow("main's OK is no button of the main window")
            << main << "CMD_Ok" << false << "";
        QTest::newRow("about has no exit button") << about << "CMD_Izlaz" << false << "";
    }
    void clickHandlers() {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(bool, handled);
        QFETCH(QString, effect);
        // The constructor fills its maps without logging, so whatever is in the log afterwards
        // comes from the click.
        RecordingWindow w;
        const auto handlers = handlersOf(form.toStdString(), w);
        // handlersOf gives null for a form it does not know, so this has to be checked before the
        // call through it.
        QVERIFY(handlers);
        QCOMPARE(handlers->click(control.toStdString()), handled);
        if (handled)
            QCOMPARE(q(w.operations.back()), effect);
        else
            QVERIFY(w.operations.empty());
        // Only the exit button of the main window may end the program; the same name on the about
        // form must do nothing.
        QCOMPARE(w.ended, control == "CMD_Izlaz" && form == q(mainForm));
    }

    // Both forms' load shows the main window's icon in their header, the dialog having none.
    void loadShowsTheIconInTheHeader_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("main window") << q(mainForm);
        QTest::newRow("about") << q(aboutForm);
    }
    void loadShowsTheIconInTheHeader() {
        QFETCH(QString, form);
        RecordingWindow w;
        handlersOf(form.toStdString(), w)->Form_Load();
        QCOMPARE(w.images.at("IMG_Icon"), w.formIcon());
        // The header picture starts out null, so without this check the comparison above could
        // hold between two nulls.
        QVERIFY(w.formIcon() != nullptr);
        // Comparing the whole log shows that loading sets the header picture and asks for no other
        // logged change.
        QCOMPARE(w.operations, std::vector<std::string>{"setImagePicture IMG_Icon"});
    }

    void noHandlersForAnUnknownForm() {
        RecordingWindow w;
        QVERIFY(!handlersOf("FRM_Other", w));
    }
};

// No application object is created: the window is only maps in memory, and nothing here needs an
// event loop.
QTEST_APPLESS_MAIN(GameRules)
#include "test_game.moc"
