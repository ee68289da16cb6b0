// The language the game is shown in: the choice from requested languages, gettext's order of
// the environment, the .mo reader, and the rules giving the same verdicts in every language.
#include "embedded_catalogues.h"
#include "game.h"
#include "language.h"
#include "puzzle_data.h"
#include "recording_window.h"

#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

using namespace puzzle;
using testing::RecordingWindow;

namespace {

// Checks how the game picks its language, reads its translations and judges a board in each
// language. Requested names, given directly or gathered from environment values, go through
// chooseLanguage and are compared with a catalogue's name, or with an empty string where the
// described texts stay. Catalogues are built byte by byte here or taken from the embedded ones,
// then handed to useLanguage, which sets a language shared by the whole program. Because it is
// shared, a test sets it before building a window, and it is reset after each test.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The bytes of a .mo file holding `texts` (msgid to msgstr), in either byte order.
std::string moBytes(const std::map<std::string, std::string>& texts, bool bigEndian = false) {
    std::string out;
    // Appends one 32-bit number, lowest byte first or, for big-endian, highest first: 0x950412de
    // becomes de 12 04 95 or 95 04 12 de.
    const auto word = [&out, bigEndian](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out += char((value >> (bigEndian ? 8 * (3 - i) : 8 * i)) & 0xff);
    };
    const auto count = std::uint32_t(texts.size());
    std::string strings;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> originals, translations;
    // The strings follow the 28-byte header and two tables of 8 bytes per text. With one text they
    // start at 28 + 16 = 44, so "Pas" lies at 44 with length 3 and its translation at 44 + 4 = 48.
    const std::uint32_t stringsAt = 28 + 16 * count;
    for (const auto& [id, text] : texts) {
        originals.emplace_back(std::uint32_t(id.size()), stringsAt + std::uint32_t(strings.size()));
        // The closing NUL is written but left out of the recorded length, as the .mo format has
        // it. The offset is taken before the append, while strings still ends where this text
        // begins.
        strings += id + '\0';
    }
    // A second pass over the same sorted map keeps entry n of the translations beside entry n of
    // the originals, since the format pairs the two tables by position.
    for (const auto& [id, text] : texts) {
        translations.emplace_back(std::uint32_t(text.size()),
                                  stringsAt + std::uint32_t(strings.size()));
        strings += text + '\0';
    }
    for (std::uint32_t value : {0x950412deu, 0u, count, 28u, 28 + 8 * count, 0u, 0u})
        word(value);
    for (const auto& table : {originals, translations})
        for (const auto& [length, offset] : table) {
            word(length);
            word(offset);
        }
    return out + strings;
}

// Switches the shared language to an embedded catalogue, or back to the described texts for an
// empty name. QVERIFY2 returns from this helper alone, so after a failed read the calling test
// runs on in the language set before.
void useShipped(std::string_view language) {
    if (language.empty()) {
        useLanguage("", {});
        return;
    }
    const auto catalogue = Catalogue::fromMo(embeddedCatalogue(language));
    QVERIFY2(catalogue, "the shipped catalogue reads");
    useLanguage(language, *catalogue);
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\r'));
}

} // namespace

class Language : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each data row, passed or failed, so that a language set by one test,
    // such as "test" in lostAccessKey, does not reach the next.
    void cleanup() { useLanguage("", {}); }

    void chosen_data() {
        QTest::addColumn<QStringList>("requested");
        QTest::addColumn<QString>("language");
        const auto row = [](const char* name, QStringList requested, const char* language) {
            QTest::newRow(name) << requested << QString(language);
        };
        row("POSIX Serbian", {"sr_RS.UTF-8"}, "sr");
        row("Serbian alone", {"sr"}, "sr");
        row("POSIX Latin", {"sr_RS@latin"}, "sr@latin");
        // The codeset stands between territory and modifier, so it has to be dropped without
        // losing the "@latin" behind it.
        row("POSIX Latin with codeset", {"sr_RS.UTF-8@latin"}, "sr@latin");
        row("gettext's Latin name", {"sr@latin"}, "sr@latin");
        row("BCP 47 Latin", {"sr-Latn-RS"}, "sr@latin");
        row("BCP 47 Cyrillic", {"sr-Cyrl"}, "sr");
        row("BCP 47 case", {"SR-latn"}, "sr@latin");
        row("English", {"en_GB"}, "en");
        row("BCP 47 English", {"en-US"}, "en");
        row("other language", {"de_DE.UTF-8"}, "");
        row("a later one shipped", {"de_DE", "fr", "sr-Latn"}, "sr@latin");
        row("C", {"C"}, "");
        row("C.UTF-8", {"C.UTF-8"}, "");
        row("C stops the list", {"POSIX", "sr"}, "");
        row("nothing asked", {}, "");
        // The whole language code must match; a test of the first two letters would take this for
        // Serbian.
        row("a longer language code", {"srr"}, "");
        row("empty name", {""}, "");
    }
    void chosen() {
        QFETCH(QStringList, requested);
        QFETCH(QString, language);
        std::vector<std::string> names;
        for (const QString& name : requested)
            names.push_back(name.toStdString());
        QCOMPARE(q(chooseLanguage(names)), language);
    }

    // gettext's order: LANGUAGE where the locale is set and not C, then LC_ALL, LC_MESSAGES,
    // LANG.
    void environment_data() {
        QTest::addColumn<QString>("list");     // LANGUAGE
        QTest::addColumn<QString>("all");      // LC_ALL
        QTest::addColumn<QString>("messages"); // LC_MESSAGES
        QTest::addColumn<QString>("lang");     // LANG
        QTest::addColumn<QString>("language");
        const auto row = [](const char* name, const char* list, const char* all,
                            const char* messages, const char* lang, const char* language) {
            QTest::newRow(name) << list << all << messages << lang << language;
        };
        row("LANG Cyrillic", "", "", "", "sr_RS.UTF-8", "sr");
        row("LANG Latin", "", "", "", "sr_RS@latin", "sr@latin");
        row("LANG English", "", "", "", "en_GB.UTF-8", "en");
        row("LANG German", "", "", "", "de_DE.UTF-8", "");
        row("LC_MESSAGES before LANG", "", "", "sr_RS@latin", "en_GB.UTF-8", "sr@latin");
        row("LC_ALL before both", "", "en_GB.UTF-8", "sr_RS", "sr_RS", "en");
        row("LANGUAGE list", "de:sr@latin", "", "", "en_US.UTF-8", "sr@latin");
        // Once LANGUAGE counts, the locale is no fallback: "de" has no catalogue, so the described
        // texts stay although LANG asks for Serbian.
        row("LANGUAGE over the locale", "de", "", "", "sr_RS.UTF-8", "");
        row("LANGUAGE ignored in C", "sr", "", "", "C.UTF-8", "");
        row("LANGUAGE ignored without locale", "sr", "", "", "", "");
        row("LANGUAGE ignored in LC_ALL=C", "sr", "C", "", "sr_RS.UTF-8", "");
        row("empty LANGUAGE", "::", "", "", "sr_RS.UTF-8", "sr");
    }
    void environment() {
        QFETCH(QString, list);
        QFETCH(QString, all);
        QFETCH(QString, messages);
        QFETCH(QString, lang);
        QFETCH(QString, language);
        const std::map<std::string, std::string> values{{"LANGUAGE", list.toStdString()},
                                                        {"LC_ALL", all.toStdString()},
                                                        {"LC_MESSAGES", messages.toStdString()},
                                                        {"LANG", lang.toStdString()}};
        // An empty value stands for one unset: getenv's null.
        const auto get = [&values](const char* name) -> const char* {
            // A name outside these four makes at() throw, so a lookup of some other variable fails
            // the test. The pointer returned stays valid because values outlives the call.
            const std::string& value = values.at(name);
            return value.empty() ? nullptr : value.c_str();
        };
        QCOMPARE(q(chooseLanguage(posixRequested(get))), language);
    }

    void moFile() {
        const std::map<std::string, std::string> texts{
            {"", "Content-Type: text/plain; charset=UTF-8\n"},
            {"Pas", "Пас"},
            {"Riba", ""}, // untranslated: the msgid stays
            {std::string("Konj\0Konja", 10), std::string("Коњ\0Коња", 14)},
        };
        for (const bool big : {false, true}) {
            // The bytes are a temporary that is gone by the next line, so the catalogue must hold
            // its own copies of the texts.
            const auto catalogue = Catalogue::fromMo(moBytes(texts, big));
            QVERIFY(catalogue);
            QCOMPARE(q(catalogue->find("Pas")), QString("Пас"));
            QCOMPARE(q(catalogue->find("Riba")), QString("Riba"));
            QCOMPARE(q(catalogue->find("Konj")), QString("Коњ"));
            QCOMPARE(q(catalogue->find("")), QString());
            QCOMPARE(q(catalogue->find("Macka")), QString("Macka"));
            // Pas and Konj count; the header entry under the empty msgid and the untranslated Riba
            // do not.
            QCOMPARE(catalogue->size(), std::size_t(2));
        }
    }

    void notMoFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        // These are 55 bytes: header at 0 to 27, tables at 28 to 43, "Pas" at 44, the translation
        // at 48 to 53 and its NUL at 54. The cuts below follow from that: 18 ends inside the
        // header, 40 inside the translations' table and 50 inside the translation.
        const std::string good = moBytes({{"Pas", "Пас"}});
        const auto bytes = [](std::string text) {
            return QByteArray(text.data(), qsizetype(text.size()));
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("wrong magic") << bytes("\x12\x34\x56\x78" + good.substr(4));
        QTest::newRow("header cut") << bytes(good.substr(0, 18));
        QTest::newRow("table cut") << bytes(good.substr(0, 40));
        QTest::newRow("text cut") << bytes(good.substr(0, good.size() - 5));
        std::string revision = good;
        // The revision fills bytes 4 to 7, lowest first, and its upper half is the major number,
        // so byte 6 is the one to change.
        revision[6] = 2; // major revision 2
        QTest::newRow("later revision") << bytes(revision);
        std::string count = good;
        // Byte 11 is the highest of the count, so 1 becomes 0x7f000001. Eight bytes per entry then
        // no longer fit in 32 bits, and a bounds check done in that width would wrap.
        count[11] = '\x7f'; // two billion texts in a few bytes
        QTest::newRow("count past the end") << bytes(count);
    }
    void notMoFile() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!Catalogue::fromMo(std::string_view(bytes.data(), size_t(bytes.size()))));
    }

    // A translation that drops a caption's access key gets the described key back, shown.
    void lostAccessKey() {
        const auto catalogue =
            Catalogue::fromMo(moBytes({{"&Provera (%s)", "Check (%s)"}, {"&Izlaz", "E&xit"}}));
        QVERIFY(catalogue);
        useLanguage("test", *catalogue);
        QCOMPARE(q(checkCaption("2")), QString("Check (2) (&P)"));
        // The qualifier is needed because plain tr inside a QObject class means QObject::tr. This
        // translation marks its own key, x, so nothing is added to it.
        QCOMPARE(q(puzzle::tr("&Izlaz")), QString("E&xit"));
        QCOMPARE(q(puzzle::tr("Kafa")), QString("Kafa"));
    }

    // The check and the colour rule compare what the lists show with the shown language's
    // words: the solution wins and a wrong board loses in every language, and a described
    // word that a translated list cannot show is no colour.
    void sameVerdicts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("yellow");
        QTest::newRow("described") << ""
                                   << "Cestitamo!"
                                   << "Resenje nije tacno..."
                                   << "Zuta";
        QTest::newRow("sr") << "sr"
                            << "Честитамо!"
                            << "Решење није тачно..."
                            << "Жута";
        QTest::newRow("sr@latin") << "sr@latin"
                                  << "Čestitamo!"
                                  << "Rešenje nije tačno..."
                                  << "Žuta";
        QTest::newRow("en") << "en"
                            << "Congratulations!"
                            << "That is not the solution..."
                            << "Yellow";
    }
    void sameVerdicts() {
        QFETCH(QString, language);
        QFETCH(QString, right);
        QFETCH(QString, wrong);
        QFETCH(QString, yellow);
        // Comes before any window is built, because the picks, solutionWord and the check must all
        // use the same language.
        useShipped(language.toStdString());

        RecordingWindow solved;
        solved.fillSolution();
        Game(solved).CMD_Provera_Click();
        QCOMPARE(q(firstLine(solved.messages.at(0).text)), right);
        QCOMPARE(q(solved.messages.at(0).title), q(puzzle::tr(messageTitle)));

        RecordingWindow swapped;
        swapped.fillSolution();
        // Houses 2 and 3 trade drinks, so the board stays complete with each word used once, and
        // two wrong cells must be enough to lose.
        swapped.pick("CMB_2_Pice", solutionWord(3, Category::Pice));
        swapped.pick("CMB_3_Pice", solutionWord(2, Category::Pice));
        Game(swapped).CMD_Provera_Click();
        QCOMPARE(q(firstLine(swapped.messages.at(0).text)), wrong);

        RecordingWindow colours;
        colours.pick("CMB_1_Boja", yellow.toStdString());
        Game(colours).CMB_Boja_Click(1);
        QCOMPARE(colours.snapshot().houseBoxes.at("PIC_Kuca_1"),
                 colours.storePicture(yellow.toStdString()));
        // Skipped for the described texts, where "Zuta" is a proper colour word. Elsewhere no list
        // offers it, so it is forced in rather than picked, and into house 2, since the box of
        // house 1 already holds a picture.
        if (!language.isEmpty()) {
            colours.forceText("CMB_2_Boja", "Zuta");
            Game(colours).CMB_Boja_Click(2);
            QCOMPARE(colours.snapshot().houseBoxes.at("PIC_Kuca_2"), nullptr);
        }
    }
};

QTEST_APPLESS_MAIN(Language)
#include "test_language.moc"
