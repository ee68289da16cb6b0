// Every text whole in every shipped language, as the Qt game lays out its two windows: each
// label holds its text inside the window and clear of the other controls, each list shows its
// longest entry, each button its caption, every letter drawn by the window's faces, and each
// form's access keys different.
#include "embedded_catalogues.h"
#include "form_widgets.h"
#include "forms.h"
#include "language.h"
#include "main_window.h"
#include "qt_toolkit.h"
#include "widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QtTest>

namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The rectangle the text of a label covers, in the window's coordinates.
QRect textRect(const QLabel* label, const QWidget* window) {
    const int width =
        label->wordWrap() ? label->width() : label->fontMetrics().horizontalAdvance(label->text());
    const int height =
        label->wordWrap() ? label->heightForWidth(label->width()) : label->fontMetrics().height();
    return QRect(label->mapTo(window, QPoint(0, 0)), QSize(width, height));
}

// What a problem is said as: the control, and the text it shows.
QString named(const QWidget* w, const QString& text) {
    return w->objectName() + " (\"" + text + "\")";
}

// The problems of one form's window in the shown language.
QStringList problemsOf(const forms::Form& form) {
    QWidget window;
    const main_window::FormWidgets controls(form, &window);
    const QRect inside(QPoint(0, 0), window.size());
    QStringList found;
    QList<std::pair<const QLabel*, QRect>> texts;
    for (const forms::Control& c : form.controls) {
        QWidget* w = controls.widget(c.name);
        if (!c.visible)
            continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            const QRect text = textRect(label, &window);
            if (text.width() > label->width() || text.height() > label->height())
                found << named(label, label->text()) + " is cut by its own place";
            if (!inside.contains(text))
                found << named(label, label->text()) + " runs out of the window";
            texts.append({label, text});
        }
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, list);
            for (int i = 0; i < list->count(); ++i)
                if (list->fontMetrics().horizontalAdvance(list->itemText(i)) > field.width() - 2)
                    found << named(list, list->itemText(i)) + " shows the entry cut";
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            const QString caption = QString(button->text()).remove('&');
            if (button->fontMetrics().horizontalAdvance(caption) > button->width() - 8)
                found << named(button, caption) + " shows its caption cut";
        }
    }
    // A label's text lies over no other control's place, besides the container it lies in and
    // the controls the form lays over it (the house boxes over their tiles).
    for (const auto& [label, text] : texts)
        for (const forms::Control& c : form.controls) {
            const QWidget* other = controls.widget(c.name);
            if (other == label || !c.visible || other->isAncestorOf(label) ||
                c.kind == forms::Kind::PictureBox || c.kind == forms::Kind::Frame)
                continue;
            const QRect place(other->mapTo(&window, QPoint(0, 0)),
                              other->size().expandedTo(QSize(1, 1)));
            const auto* otherLabel = qobject_cast<const QLabel*>(other);
            const QRect covered =
                otherLabel && !otherLabel->text().isEmpty() ? textRect(otherLabel, &window) : place;
            if (text.intersects(covered) && !(otherLabel && otherLabel->text().isEmpty()))
                found << named(label, label->text()) + " lies over " + other->objectName();
        }
    return found;
}

} // namespace

class Languages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { main_window::setUpApplication(); }
    void cleanup() { puzzle::useLanguage("", {}); }

    void texts_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("described") << "";
        for (std::string_view language : puzzle::shippedLanguages)
            QTest::newRow(std::string(language).c_str()) << q(language);
    }

    void textsWhole_data() { texts_data(); }
    void textsWhole() {
        QFETCH(QString, language);
        use(language);
        QStringList found;
        for (const forms::Form* form : {&forms::mainForm(), &forms::aboutForm()})
            found << problemsOf(*form);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    // The faces the window asks for stand in with Liberation's, which draw every letter of
    // every text: Cyrillic, and Latin with č ć đ š ž.
    void lettersDrawn_data() { texts_data(); }
    void lettersDrawn() {
        QFETCH(QString, language);
        use(language);
        for (const forms::Form* form : {&forms::mainForm(), &forms::aboutForm()})
            for (const forms::Control& c : form->controls) {
                const forms::Font face = c.font.value_or(form->font);
                QString text = q(c.caption) + q(c.toolTip);
                std::vector<std::string_view> faces{face.face};
                if (c.entries) {
                    for (std::string_view entry : puzzle::info(*c.entries).entries)
                        text += q(entry);
                    // A list may draw its entries in the narrow face.
                    faces.push_back(forms::narrowFace(face.face));
                }
                for (std::string_view name : faces) {
                    QFont font(q(name));
                    font.setPixelSize(face.pixels());
                    QCOMPARE(QFontInfo(font).family(), q(forms::standIn(name)));
                    // The face itself, not the fonts Qt falls back on for a letter it lacks.
                    const QRawFont raw = QRawFont::fromFont(font);
                    for (const char32_t letter : text.toUcs4())
                        QVERIFY2(raw.supportsCharacter(uint(letter)),
                                 qPrintable(QString("%1 lacks %2 of %3")
                                                .arg(font.family(), QString::fromUcs4(&letter, 1),
                                                     q(c.name))));
                }
            }
    }

    // Each form's access keys are different, and each button has one.
    void accessKeys_data() { texts_data(); }
    void accessKeys() {
        QFETCH(QString, language);
        use(language);
        for (const forms::Form* form : {&forms::mainForm(), &forms::aboutForm()}) {
            QSet<QKeySequence> keys;
            for (const forms::Control& c : form->controls) {
                if (c.kind != forms::Kind::Button)
                    continue;
                const QKeySequence key = QKeySequence::mnemonic(q(c.caption));
                QVERIFY2(!key.isEmpty(), qPrintable(q(c.caption) + " has no access key"));
                QVERIFY2(!keys.contains(key),
                         qPrintable(q(c.caption) + " shares its access key in " + q(form->name)));
                keys.insert(key);
            }
        }
    }

    // A message box's one button in the language shown, not in Qt's own English.
    void messageButton_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("button");
        QTest::newRow("described") << ""
                                   << "OK";
        QTest::newRow("sr") << "sr"
                            << "У реду";
        QTest::newRow("sr@latin") << "sr@latin"
                                  << "U redu";
        QTest::newRow("en") << "en"
                            << "OK";
    }
    void messageButton() {
        QFETCH(QString, language);
        QFETCH(QString, button);
        use(language);
        QWidget window;
        const main_window::FormWidgets controls(forms::mainForm(), &window);
        main_window::QtToolkit toolkit(&window, controls, {});
        QStringList shown;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            for (QAbstractButton* b : box->buttons())
                shown << b->text();
            box->accept();
        });
        watch.start();
        toolkit.showMessage("Tekst", "Naslov");
        QCOMPARE(shown, QStringList{button});
    }

private:
    static void use(const QString& language) {
        if (language.isEmpty()) {
            puzzle::useLanguage("", {});
            return;
        }
        const auto catalogue =
            puzzle::Catalogue::fromMo(puzzle::embeddedCatalogue(language.toStdString()));
        QVERIFY(catalogue);
        puzzle::useLanguage(language.toStdString(), *catalogue);
    }
};

QTEST_MAIN(Languages)
#include "test_languages.moc"
