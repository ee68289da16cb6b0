// The puzzle's words, clues and solution: their order, their texts and the rules they obey.
#include "described.h"
#include "puzzle_data.h"

#include <QtTest>

#include <algorithm>
#include <set>

using namespace puzzle;

namespace {

// Holds the puzzle's tables to two measures: the described form, and rules the tables must keep
// among themselves. For the first, expected headings, entries, captions and solution words are
// read through the described helpers into data rows and compared with the tables. For the second,
// loops over the tables look for misplaced blanks, repeated words, incomplete solution columns and
// mismatched colour pictures. One test proves that the blank entry stands last in each list, and
// the other loops rely on that when they stop one entry short.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Keeps the order and the closing blank, so comparing the result with the described list also
// catches a moved, missing or extra entry.
QStringList entriesOf(const CategoryInfo& row) {
    QStringList list;
    for (auto entry : row.entries)
        list << q(entry);
    return list;
}

} // namespace

class PuzzleData : public QObject {
    Q_OBJECT
private slots:
    void rows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("entries");
        // In the described order, which is not alphabetical: the sport list starts with
        // basketball and has golf fifth.
        const auto suffixes = described::suffixes();
        for (int row = 0; row < suffixes.size(); ++row)
            QTest::newRow(qPrintable(suffixes[row]))
                << row << suffixes[row] << described::heading(suffixes[row])
                << described::entries(suffixes[row]);
    }
    void rows() {
        QFETCH(int, row);
        QFETCH(QString, suffix);
        QFETCH(QString, heading);
        QFETCH(QStringList, entries);
        const CategoryInfo& info = categories[row];
        // The enum's value doubles as the row index: solution() below casts a row number to
        // Category, so reordering one without the other would mix up the columns.
        QCOMPARE(static_cast<int>(info.category), row);
        QCOMPARE(q(info.suffix), suffix);
        QCOMPARE(q(info.heading), heading);
        QCOMPARE(entriesOf(info), entries);
    }

    void clues_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        for (int k = 1; k <= 15; ++k) {
            const auto label = QString::asprintf("LBL_Pitanje_%02d", k);
            QTest::addRow("clue %d", k)
                << k << label << described::control("FRM_Main", label)["caption"].toString();
        }
    }
    void clues() {
        QFETCH(int, number);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        // Clues are numbered from 1 but stored from 0, so clue 15 is at index 14. The qualifier is
        // needed because this slot is itself named clues.
        QCOMPARE(q(puzzle::clues[number - 1]), caption);
        QCOMPARE(q(clueLabelName(number)), label);
    }

    void solution_data() {
        QTest::addColumn<int>("house");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("word");
        const auto suffixes = described::suffixes();
        // Houses count from 1, as in the control names, while rows count from 0 to match Category.
        for (int house = 1; house <= 5; ++house)
            for (int row = 0; row < suffixes.size(); ++row)
                QTest::addRow("house %d, %s", house, qPrintable(suffixes[row]))
                    << house << row << described::solution(house, suffixes[row]);
    }
    void solution() {
        QFETCH(int, house);
        QFETCH(int, row);
        QFETCH(QString, word);
        QCOMPARE(q(solutionWord(house, Category(row))), word);
    }

    void names_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first cell") << q(cellName(1, Category::Boja)) << "CMB_1_Boja";
        QTest::newRow("middle cell") << q(cellName(3, Category::Pice)) << "CMB_3_Pice";
        QTest::newRow("last cell") << q(cellName(5, Category::Ljubimac)) << "CMB_5_Ljubimac";
        QTest::newRow("house box") << q(houseBoxName(4)) << "PIC_Kuca_4";
        QTest::newRow("house label") << q(houseLabelName(2)) << "LBL_Kuca_2";
    }
    void names() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void everyListEndsWithTheBlankEntry() {
        for (const auto& row : categories) {
            QCOMPARE(q(row.entries.back()), QString(" "));
            // With the check above, this leaves the blank nowhere but last, so dropping the last
            // entry leaves just the words.
            QCOMPARE(std::count(row.entries.begin(), row.entries.end(), blankEntry), 1);
        }
    }

    void wordsAreDistinctAcrossAllCategories() {
        std::set<std::string_view> words;
        for (const auto& row : categories)
            for (int i = 0; i < entriesPerList - 1; ++i) {
                QVERIFY2(!row.entries[i].empty(), "a word is empty");
                // insert reports false for a word already seen, whether in this row or an earlier
                // one, and the failure message then names that word.
                QVERIFY2(words.insert(row.entries[i]).second, row.entries[i].data());
            }
        QCOMPARE(int(words.size()), categoryCount * (entriesPerList - 1));
    }

    // Each column of the solution uses every word of its category once, and never the blank.
    void solutionColumnsArePermutationsOfTheWords() {
        for (const auto& row : categories) {
            std::multiset<std::string_view> column;
            for (int house = 1; house <= houseCount; ++house)
                column.insert(solutionWord(house, row.category));
            // Multisets ignore the order of the houses but keep repeats, so a drink given to two
            // houses while another is left out fails.
            const std::multiset<std::string_view> words(row.entries.begin(), row.entries.end() - 1);
            QVERIFY2(column == words, row.suffix.data());
        }
    }

    // Every colour word selects its own store box, and only colour words do.
    void colourPicturesCoverTheColourWords() {
        const auto& colours = info(Category::Boja).entries;
        const auto& store = colourPictures();
        // Has to come before the loop: QCOMPARE leaves the test on a mismatch, so store[i] stays
        // in range.
        QCOMPARE(int(store.size()), entriesPerList - 1);
        for (int i = 0; i < entriesPerList - 1; ++i) {
            QCOMPARE(q(store[i].word), q(colours[i]));
            // A store box ends in its colour word, as in PIC_Kuca_Zuta, where a house's box ends
            // in a number, as in PIC_Kuca_4.
            QCOMPARE(QString::fromStdString(store[i].store), "PIC_Kuca_" + q(colours[i]));
            QCOMPARE(q(assets::info(store[i].picture).colourWord), q(colours[i]));
        }
    }
};

QTEST_APPLESS_MAIN(PuzzleData)
#include "test_puzzle_data.moc"
