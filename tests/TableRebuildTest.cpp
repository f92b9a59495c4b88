/*
 * Checks the refilling of a map in place: records that come again are reused, and those that do
 * not come again are dropped. A TableRebuild is tied to the table, recordFor() gives the record to
 * write for a key, and the result is read after the TableRebuild has gone out of scope, as no
 * finishing call is made.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/TableRebuild.h"

namespace {

using kiv::TableRebuild;
using Table = std::map<int, std::string>;

// Rebuilds the table from (key, value) pairs in the given order, as a table reader does.
void rebuild(Table& table, const std::vector<std::pair<int, std::string>>& records) {
    TableRebuild<std::string> rebuilding(table);
    for (const auto& [key, value] : records) rebuilding.recordFor(key) = value;
}

TEST(TableRebuildTest, TheNewRecordsReplaceThePreviousOnesWhateverTheirOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> records;
        Table expected;
    };
    const std::vector<Case> cases = {
        {"the same keys", {{1, "a"}, {2, "b"}, {3, "c"}}, {{1, "a"}, {2, "b"}, {3, "c"}}},
        {"fewer keys", {{2, "b"}}, {{2, "b"}}},
        {"other keys", {{0, "z"}, {4, "d"}, {9, "e"}}, {{0, "z"}, {4, "d"}, {9, "e"}}},
        {"descending", {{3, "c"}, {2, "b"}, {1, "a"}}, {{1, "a"}, {2, "b"}, {3, "c"}}},
        {"a repeated key, the later wins", {{1, "a"}, {3, "c"}, {1, "again"}}, {{1, "again"}, {3, "c"}}},
        {"out of order between previous keys", {{3, "c"}, {2, "b"}, {5, "e"}}, {{2, "b"}, {3, "c"}, {5, "e"}}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        // The same four old records precede each case, so a leftover shows up as an "old" entry or
        // an extra key.
        Table table{{1, "old 1"}, {2, "old 2"}, {3, "old 3"}, {5, "old 5"}};
        rebuild(table, c.records);
        EXPECT_EQ(table, c.expected) << c.name;
    }
}

TEST(TableRebuildTest, ARecordOfAKeyThatComesAgainKeepsItsNodeAndStorage) {
    // At 100 characters the text is too long for the usual in-object buffer, so data() points to
    // separate storage. The 90 characters assigned later fit in it without a new allocation.
    Table table{{1, std::string(100, 'a')}, {2, std::string(100, 'b')}};
    const std::string* first = &table.at(1);
    const char* firstBytes = table.at(1).data();
    {
        TableRebuild<std::string> rebuilding(table);
        std::string& reused = rebuilding.recordFor(1);
        EXPECT_EQ(reused, std::string(100, 'a'));  // the caller writes over the previous record
        reused.assign(90, 'x');
        rebuilding.recordFor(3) = "new";
    }
    EXPECT_EQ(&table.at(1), first);
    EXPECT_EQ(table.at(1).data(), firstBytes);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(table, (Table{{1, std::string(90, 'x')}, {3, "new"}}));
}

}  // namespace
