// Proves the puzzle: the fifteen clues the game shows, read as the player reads them, admit only
// the solution. Each rule here is tied to its clue by number and by the words the clue's text
// must hold, in the described texts and in each shipped language, so a clue edited or
// translated without its rule fails.
#include "embedded_catalogues.h"
#include "language.h"
#include "puzzle_data.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <numeric>
#include <vector>

using namespace puzzle;

namespace {

// houses[row][word] is the house (1 to 5) of the row's word, in the order of the row's entries.
using Assignment = std::array<std::array<int, houseCount>, categoryCount>;

// The rules speak of the described words; a row's entries stand in the same order in every
// language.
int wordIndex(Category c, std::string_view word) {
    const auto& entries = categories[int(c)].entries;
    const auto found = std::find(entries.begin(), entries.end(), word);
    if (found == entries.end() || word == blankEntry)
        qFatal("no word %s", word.data());
    return int(found - entries.begin());
}

// A clue speaks of some rows and holds or fails once those rows are assigned.
struct Clue {
    std::vector<Category> rows;
    std::function<bool(const Assignment&)> holds;
    int number = 0;                           // in the game's list, from 1
    std::vector<std::string_view> words = {}; // as the clue's text writes them
};

// The rule `clue` is clue `number`, whose text speaks of `words`.
Clue numbered(int number, std::vector<std::string_view> words, Clue clue) {
    clue.number = number;
    clue.words = std::move(words);
    return clue;
}

enum class LeftOf { NextHouse, AnyHouse };

std::vector<Clue> clueSet(LeftOf leftOf) {
    using C = Category;
    // House of a word.
    auto at = [](C c, std::string_view word) {
        return [c, index = wordIndex(c, word)](const Assignment& a) { return a[int(c)][index]; };
    };
    auto same = [&](C c1, std::string_view w1, C c2, std::string_view w2) {
        return Clue{{c1, c2}, [h1 = at(c1, w1), h2 = at(c2, w2)](const Assignment& a) {
                        return h1(a) == h2(a);
                    }};
    };
    auto beside = [&](C c1, std::string_view w1, C c2, std::string_view w2) {
        return Clue{{c1, c2}, [h1 = at(c1, w1), h2 = at(c2, w2)](const Assignment& a) {
                        return std::abs(h1(a) - h2(a)) == 1;
                    }};
    };
    auto inHouse = [&](int house, C c, std::string_view w) {
        return Clue{{c}, [house, h = at(c, w)](const Assignment& a) { return h(a) == house; }};
    };
    const auto green = at(C::Boja, "Zelena");
    const auto white = at(C::Boja, "Bela");
    const auto leftOfWhite = [=](const Assignment& a) {
        return leftOf == LeftOf::NextHouse ? green(a) == white(a) - 1 : green(a) < white(a);
    };
    return {
        numbered(1, {"Britanac", "crvenoj"}, same(C::Poreklo, "Britanac", C::Boja, "Crvena")),
        numbered(2, {"Svedjanin", "psa"}, same(C::Poreklo, "Svedjanin", C::Ljubimac, "Pas")),
        numbered(3, {"Dancu", "caj"}, same(C::Poreklo, "Danac", C::Pice, "Caj")),
        numbered(4, {"Levo od", "bele", "zelena"}, Clue{{C::Boja}, leftOfWhite}),
        numbered(5, {"zelenoj", "kafu"}, same(C::Boja, "Zelena", C::Pice, "Kafa")),
        numbered(6, {"Ptice", "biciklizam"}, same(C::Ljubimac, "Ptica", C::Sport, "Biciklizam")),
        numbered(7, {"Odbojku", "zute"}, same(C::Sport, "Odbojka", C::Boja, "Zuta")),
        numbered(8, {"srednjoj", "mleko"}, inHouse(3, C::Pice, "Mleko")),
        numbered(9, {"prvoj", "norvezanin"}, inHouse(1, C::Poreklo, "Norvezanin")),
        numbered(10, {"Sused", "kosarku", "macku"},
                 beside(C::Sport, "Kosarka", C::Ljubimac, "Macka")),
        numbered(11, {"Sused", "odbojku", "konja"},
                 beside(C::Sport, "Odbojka", C::Ljubimac, "Konj")),
        numbered(12, {"plivanjem", "pivo"}, same(C::Sport, "Plivanje", C::Pice, "Pivo")),
        numbered(13, {"Nemac", "golf"}, same(C::Poreklo, "Nemac", C::Sport, "Golf")),
        numbered(14, {"Norvezanin", "pored", "plave"},
                 beside(C::Poreklo, "Norvezanin", C::Boja, "Plava")),
        numbered(15, {"Sused", "kosarku", "vodu"}, beside(C::Sport, "Kosarka", C::Pice, "Voda")),
    };
}

// The words each shipped language's clue must hold for the rule of its number: the rules are
// the same in every language, and a translated clue that lost what its rule tests fails.
using ClueWords = std::array<std::vector<std::string_view>, clueCount>;
const std::map<std::string_view, ClueWords>& translatedWords() {
    static const std::map<std::string_view, ClueWords> words{
        {"sr",
         {{
             {"Британац", "црвеној"},
             {"Швеђанин", "пса"},
             {"Данцу", "чај"},
             {"Лево од", "беле", "зелена"},
             {"зеленој", "кафу"},
             {"Птице", "бициклизам"},
             {"Одбојку", "жуте"},
             {"средњој", "млеко"},
             {"првој", "Норвежанин"},
             {"Сусед", "кошарку", "мачку"},
             {"Сусед", "одбојку", "коња"},
             {"Пливач", "пиво"},
             {"Немац", "голф"},
             {"Норвежанин", "поред", "плаве"},
             {"Сусед", "кошарку", "воду"},
         }}},
        {"sr@latin",
         {{
             {"Britanac", "crvenoj"},
             {"Šveđanin", "psa"},
             {"Dancu", "čaj"},
             {"Levo od", "bele", "zelena"},
             {"zelenoj", "kafu"},
             {"Ptice", "biciklizam"},
             {"Odbojku", "žute"},
             {"srednjoj", "mleko"},
             {"prvoj", "Norvežanin"},
             {"Sused", "košarku", "mačku"},
             {"Sused", "odbojku", "konja"},
             {"Plivač", "pivo"},
             {"Nemac", "golf"},
             {"Norvežanin", "pored", "plave"},
             {"Sused", "košarku", "vodu"},
         }}},
        {"en",
         {{
             {"Brit", "red"},
             {"Swede", "dog"},
             {"Dane", "tea"},
             {"green", "left of", "white"},
             {"green", "coffee"},
             {"cycling", "birds"},
             {"yellow", "volleyball"},
             {"middle", "milk"},
             {"Norwegian", "first"},
             {"basketball", "neighbour", "cat"},
             {"volleyball", "neighbour", "horse"},
             {"swimmer", "beer"},
             {"German", "golf"},
             {"Norwegian", "next to", "blue"},
             {"basketballer", "neighbour", "water"},
         }}},
    };
    return words;
}

void useShipped(const QString& language) {
    if (language.isEmpty()) {
        useLanguage("", {});
        return;
    }
    const auto catalogue = Catalogue::fromMo(embeddedCatalogue(language.toStdString()));
    QVERIFY(catalogue);
    useLanguage(language.toStdString(), *catalogue);
}

// Every assignment satisfying all clues, found row by row with each clue tested as soon as
// the rows it speaks of are assigned.
std::vector<Assignment> solve(const std::vector<Clue>& clueSet) {
    std::vector<Assignment> found;
    Assignment a{};
    std::function<void(int)> assignRow = [&](int row) {
        if (row == categoryCount) {
            found.push_back(a);
            return;
        }
        std::array<int, houseCount> houses;
        std::iota(houses.begin(), houses.end(), 1);
        do {
            a[row] = houses;
            const bool consistent =
                std::all_of(clueSet.begin(), clueSet.end(), [&](const Clue& clue) {
                    const bool ready = std::all_of(clue.rows.begin(), clue.rows.end(),
                                                   [&](Category c) { return int(c) <= row; });
                    const bool new_here = std::any_of(clue.rows.begin(), clue.rows.end(),
                                                      [&](Category c) { return int(c) == row; });
                    return !ready || !new_here || clue.holds(a);
                });
            if (consistent)
                assignRow(row + 1);
        } while (std::next_permutation(houses.begin(), houses.end()));
    };
    assignRow(0);
    return found;
}

// The word standing in a house's cell of a found assignment.
std::string_view wordAt(const Assignment& a, int house, Category c) {
    const auto& houses = a[int(c)];
    const int index = int(std::find(houses.begin(), houses.end(), house) - houses.begin());
    return info(c).entries[index];
}

} // namespace

class Solver : public QObject {
    Q_OBJECT
private slots:
    // Each rule is the clue of its number as the game shows it: the text names what the rule
    // tests. Every clue has one rule.
    void cleanup() { useLanguage("", {}); }

    void rulesAreTheShownClues_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("words");
        for (const Clue& clue : clueSet(LeftOf::NextHouse)) {
            QStringList words;
            for (std::string_view word : clue.words)
                words << QString::fromUtf8(word.data(), qsizetype(word.size()));
            QTest::addRow("clue %d", clue.number) << QString() << clue.number << words;
        }
        for (const auto& [language, clues] : translatedWords())
            for (int number = 1; number <= clueCount; ++number) {
                QStringList words;
                for (std::string_view word : clues[size_t(number - 1)])
                    words << QString::fromUtf8(word.data(), qsizetype(word.size()));
                QTest::addRow("%s clue %d", std::string(language).c_str(), number)
                    << QString::fromUtf8(language.data(), qsizetype(language.size())) << number
                    << words;
            }
    }
    void rulesAreTheShownClues() {
        QFETCH(QString, language);
        QFETCH(int, number);
        QFETCH(QStringList, words);
        useShipped(language);
        QVERIFY(number >= 1 && number <= clueCount);
        const QString text = QString::fromStdString(clueText(number));
        QVERIFY2(text.startsWith(QString::number(number) + ". "), qPrintable(text));
        for (const QString& word : words)
            QVERIFY2(text.contains(word), qPrintable(text + " lacks " + word));
    }
    void everyClueHasOneRule() {
        QList<int> numbers;
        for (const Clue& clue : clueSet(LeftOf::NextHouse))
            numbers << clue.number;
        std::sort(numbers.begin(), numbers.end());
        QList<int> expected(clueCount);
        std::iota(expected.begin(), expected.end(), 1);
        QCOMPARE(numbers, expected);
    }

    // The one solution, as each language's lists show it, is the one the check accepts there.
    void nextHouseReadingHasOneSolutionTheStoredOne_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("described") << QString();
        for (std::string_view language : shippedLanguages)
            QTest::newRow(std::string(language).c_str())
                << QString::fromUtf8(language.data(), qsizetype(language.size()));
    }
    void nextHouseReadingHasOneSolutionTheStoredOne() {
        QFETCH(QString, language);
        useShipped(language);
        const auto solutions = solve(clueSet(LeftOf::NextHouse));
        QCOMPARE(int(solutions.size()), 1);
        for (int house = 1; house <= houseCount; ++house)
            for (const auto& row : categories)
                QCOMPARE(QByteArray(wordAt(solutions[0], house, row.category).data()),
                         QByteArray(solutionWord(house, row.category).data()));
    }

    void anyHouseLeftReadingHasSevenSolutions() {
        const auto solutions = solve(clueSet(LeftOf::AnyHouse));
        QCOMPARE(int(solutions.size()), 7);
    }
};

QTEST_APPLESS_MAIN(Solver)
#include "test_solver.moc"
