// Proves the puzzle: the fifteen clues, read as the player reads them, admit only the solution.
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
};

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
    return {
        same(C::Poreklo, "Britanac", C::Boja, "Crvena"),   // 1
        same(C::Poreklo, "Svedjanin", C::Ljubimac, "Pas"), // 2
        same(C::Poreklo, "Danac", C::Pice, "Caj"),         // 3
        Clue{{C::Boja},                                    // 4: green left of white
             [=](const Assignment& a) {
                 return leftOf == LeftOf::NextHouse ? green(a) == white(a) - 1
                                                    : green(a) < white(a);
             }},
        same(C::Boja, "Zelena", C::Pice, "Kafa"),           // 5
        same(C::Ljubimac, "Ptica", C::Sport, "Biciklizam"), // 6
        same(C::Sport, "Odbojka", C::Boja, "Zuta"),         // 7
        inHouse(3, C::Pice, "Mleko"),                       // 8: the middle house
        inHouse(1, C::Poreklo, "Norvezanin"),               // 9: the first house
        beside(C::Sport, "Kosarka", C::Ljubimac, "Macka"),  // 10
        beside(C::Sport, "Odbojka", C::Ljubimac, "Konj"),   // 11
        same(C::Sport, "Plivanje", C::Pice, "Pivo"),        // 12
        same(C::Poreklo, "Nemac", C::Sport, "Golf"),        // 13
        beside(C::Poreklo, "Norvezanin", C::Boja, "Plava"), // 14
        beside(C::Sport, "Kosarka", C::Pice, "Voda"),       // 15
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
