/*
 * Checks that the master table's quick look-up by id never drifts from the map that holds the
 * records. Each way of writing to the table runs on a fresh one whose index has already been used,
 * and then every asked id is looked up both ways and compared. A second test goes through the
 * game's shared table of kinds, where a missing id must give an empty record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/KivMasterDataManager.h"
#include "Classes/KivMasterTable.h"
#include "Classes/TableRebuild.h"

namespace {

using kiv::KivMasterData;
using kiv::KivMasterTable;

KivMasterData kind(int id, const char* name) {
    KivMasterData record;
    record.id = id;
    record.name = name;
    return record;
}

// Wraps a new copy each time, so two records with equal contents still have different addresses.
KivMasterTable::Record shared(int id, const char* name) { return std::make_shared<const KivMasterData>(kind(id, name)); }

// Every id the cases touch, and one far away, so that both the direct index and the scattered
// look-up are asked.
const std::vector<int> kAskedIds = {0, 1, 2, 3, 4, 5, 6, 7, 500000, 500001};

// The index answers as the map itself does, for every id.
void expectIndexAgreesWithTheMap(const KivMasterTable& table) {
    for (const int id : kAskedIds) {
        const auto found = table.find(id);
        const KivMasterData* expected = found == table.end() ? nullptr : found->second.get();
        EXPECT_EQ(table.findRecord(id), expected) << "id " << id;
    }
}

// The text names the failing writer in the test's trace.
struct Writer {
    const char* what;
    std::function<void(KivMasterTable&)> write;
};

TEST(KivMasterTableTest, EveryWriterKeepsTheIndexInStepWithTheRecords) {
    // A new method that can change the records belongs in this list. The writers include ones that
    // leave the records alone, such as emplace on id 1, where the map keeps its first record.
    const std::vector<Writer> writers = {
        {"a new id put", [](KivMasterTable& table) { table.put(4, kind(4, "new")); }},
        {"a far id put", [](KivMasterTable& table) { table.put(500000, kind(500000, "far")); }},
        {"a record put in another's place", [](KivMasterTable& table) { table.put(2, kind(2, "renamed")); }},
        {"a record replaced through its slot", [](KivMasterTable& table) { table.find(2)->second = shared(2, "slot"); }},
        {"emplace", [](KivMasterTable& table) { table.emplace(5, shared(5, "placed")); }},
        {"emplace of a present id", [](KivMasterTable& table) { table.emplace(1, shared(1, "ignored")); }},
        {"emplace_hint", [](KivMasterTable& table) { table.emplace_hint(table.end(), 6, shared(6, "hinted")); }},
        {"erase by iterator", [](KivMasterTable& table) { table.erase(table.find(2)); }},
        {"erase a range", [](KivMasterTable& table) { table.erase(table.find(2), table.end()); }},
        {"erase by id", [](KivMasterTable& table) { table.erase(3); }},
        {"clear", [](KivMasterTable& table) { table.clear(); }},
        {"copied over", [](KivMasterTable& table) {
             KivMasterTable other;
             other.put(7, kind(7, "copied"));
             // Makes the source's own index before the copy. The later put into the source must
             // then not show up in the copy, which still has to find its own 7.
             other.findRecord(7);
             table = other;
             other.put(7, kind(7, "changed after the copy"));
         }},
        {"moved over", [](KivMasterTable& table) {
             KivMasterTable other;
             other.put(500001, kind(500001, "moved"));
             // Gives the source an index to hand over, so the move is tried with one already made.
             other.findRecord(500001);
             table = std::move(other);
         }},
        {"rebuilt with other ids", [](KivMasterTable& table) {
             // The rebuild works on the table it is given and ends with this scope, before the
             // index is checked again. Id 3 was there before, 6 is new, and 1 and 2 are never
             // asked for.
             kiv::TableRebuild<KivMasterTable::Record, KivMasterTable> rebuild(table);
             rebuild.recordFor(3) = shared(3, "kept node");
             rebuild.recordFor(6) = shared(6, "new node");
         }},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.what);
        KivMasterTable table;
        // Ids 1 to 3 are present at the start; 4 to 7 and the two far ones are absent.
        for (int id = 1; id <= 3; ++id) table.put(id, kind(id, "first"));
        expectIndexAgreesWithTheMap(table);  // the index is made here
        writer.write(table);
        expectIndexAgreesWithTheMap(table);
    }
}

TEST(KivMasterTableTest, TheKindsTableFindsWhatTheGameWritesIntoIt) {
    auto& kinds = kiv::KivMasterDataManager::masters;
    // The table is static and shared by the whole process, so the test empties it first and again
    // at the end.
    kinds.clear();
    kinds.put(15, kind(15, "Sprout"));
    // This look-up comes before the next put on purpose: the replaced record must be found even
    // after the old one was.
    EXPECT_EQ(kiv::KivMasterDataManager::recordOf(15).name, "Sprout");
    KivMasterData rarer = kind(15, "Sprout");
    rarer.rarity = 4;
    kinds.put(15, rarer);
    kinds.put(16, kind(16, "Ember"));
    EXPECT_EQ(kiv::KivMasterDataManager::recordOf(15).rarity, 4);
    EXPECT_EQ(kiv::KivMasterDataManager::recordOf(16).name, "Ember");
    kinds.erase(15);
    // Asking for an absent id gives a record with id 0 and no name, not a failure.
    EXPECT_EQ(kiv::KivMasterDataManager::recordOf(15).id, 0);
    // Both ids are absent, and both get the very same empty record.
    EXPECT_EQ(kiv::KivMasterDataManager::sharedRecordOf(15), kiv::KivMasterDataManager::sharedRecordOf(17));
    EXPECT_TRUE(kiv::KivMasterDataManager::recordOf(15).name.empty());
    kinds.clear();
    EXPECT_TRUE(kiv::KivMasterDataManager::recordOf(16).name.empty());
}

}  // namespace
