#pragma once

#include <map>

namespace kiv {

// Builds a table anew over its previous contents. A new record whose key the previous table
// held takes over that record's node and the storage it owns, instead of freeing them and
// allocating again, so a table refilled with the same keys allocates nothing; previous records
// whose keys do not come again are released. Keys are expected mostly in ascending order. The
// table is a std::map by int key, or a type with the same operations.
template <typename Record, typename Table = std::map<int, Record>>
class TableRebuild {
public:
    explicit TableRebuild(Table& table) : table_(table), previous_(table.begin()) {}
    ~TableRebuild() { table_.erase(previous_, table_.end()); }
    TableRebuild(const TableRebuild&) = delete;
    TableRebuild& operator=(const TableRebuild&) = delete;

    // The record to fill under the key: the previous record of that key, a new one, or the
    // record this rebuild already placed under it, which the caller then replaces. The caller
    // writes every field of it.
    Record& recordFor(int key) {
        if (placedAny_ && key <= lastPlaced_) {
            // Every previous record left lies above the last key placed.
            const auto placed = table_.find(key);
            return placed != table_.end() ? placed->second : table_.emplace(key, Record()).first->second;
        }
        placedAny_ = true;
        lastPlaced_ = key;
        while (previous_ != table_.end() && previous_->first < key) previous_ = table_.erase(previous_);
        if (previous_ != table_.end() && previous_->first == key) return (previous_++)->second;
        return table_.emplace_hint(previous_, key, Record())->second;
    }

private:
    Table& table_;
    // The first previous record not yet taken over or released.
    typename Table::iterator previous_;
    bool placedAny_ = false;
    int lastPlaced_ = 0;
};

}  // namespace kiv
