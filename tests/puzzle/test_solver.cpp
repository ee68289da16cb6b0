// Proves the puzzle: the fifteen clues the game shows, read as the player reads them, admit only
// the solution. Each rule here is tied to its clue by number and by the words the clue's text
// must hold, so a clue edited without its rule fails.
#include "puzzle_data.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <vector>

using namespace puzzle;

namespace {

// houses[row][word] is the house (1 to 5) of the row's word, in the order of the row's entries.
using Assignment = std::array<std::array<int, houseCount>, categoryCount>;

int wordIndex(Category c, std::string_view word) {
    const auto& entries = info(c).entries;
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
    void rulesAreTheShownClues_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("words");
        for (const Clue& clue : clueSet(LeftOf::NextHouse)) {
            QStringList words;
            for (std::string_view word : clue.words)
                words << QString::fromUtf8(word.data(), qsizetype(word.size()));
            QTest::addRow("clue %d", clue.number) << clue.number << words;
        }
    }
    void rulesAreTheShownClues() {
        QFETCH(int, number);
        QFETCH(QStringList, words);
        QVERIFY(number >= 1 && number <= clueCount);
        const std::string_view shown = clues[number - 1];
        const QString text = QString::fromUtf8(shown.data(), qsizetype(shown.size()));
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

    void nextHouseReadingHasOneSolutionTheStoredOne() {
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
