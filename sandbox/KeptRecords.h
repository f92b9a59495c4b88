#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/RecordCodec.h"
#include "sandbox/WorldStore.h"

namespace sandbox {

// The records of one kind as the world file last took them, so that a write carries only the
// records that changed since. A world's map of records (held by value or by pointer) or a single
// record, under key 0, is compared with them. Main thread only.
template <class Record>
class KeptRecords {
public:
    explicit KeptRecords(const char* kind) : kind_(kind) {}
    const std::string& kind() const { return kind_; }

    // Adds a change for each record that differs from the file's and a removal for each the
    // world no longer holds; written() confirms them once the file has taken them.
    template <class Map>
    void collect(const Map& now, std::vector<WorldStore::Change>& changes) {
        pending_.clear();
        for (const auto& [key, held] : now) compare(key, recordOf(held), changes);
        for (const auto& [key, record] : written_) {
            if (now.count(static_cast<typename Map::key_type>(key)) > 0) continue;
            changes.push_back({kind_, key, std::nullopt});
            pending_.emplace_back(key, std::nullopt);
        }
    }
    void collect(const Record& single, std::vector<WorldStore::Change>& changes) {
        pending_.clear();
        compare(0, single, changes);
    }
    void written() {
        for (auto& [key, record] : pending_) {
            if (record) {
                written_.insert_or_assign(key, std::move(*record));
            } else {
                written_.erase(key);
            }
        }
        pending_.clear();
    }

    // Reads a row of this kind into the world's map or single record; false, with the field
    // that cannot be read, when it does not fit.
    template <class Map>
    bool load(const WorldStore::Row& row, Map& into, std::string& where) {
        Record record;
        if (!RecordCodec::read(row.body, record, where)) return false;
        place(into, static_cast<typename Map::key_type>(row.key), record);
        written_.insert_or_assign(row.key, std::move(record));
        return true;
    }
    bool load(const WorldStore::Row& row, Record& single, std::string& where) {
        if (!RecordCodec::read(row.body, single, where)) return false;
        written_.insert_or_assign(row.key, single);
        return true;
    }

private:
    static const Record& recordOf(const Record& record) { return record; }
    static const Record& recordOf(const std::unique_ptr<Record>& record) { return *record; }
    template <class Key>
    static void place(std::map<Key, Record>& into, Key key, const Record& record) {
        into.insert_or_assign(key, record);
    }
    template <class Key>
    static void place(std::map<Key, std::unique_ptr<Record>>& into, Key key, const Record& record) {
        into.insert_or_assign(key, std::make_unique<Record>(record));
    }

    void compare(long long key, const Record& record, std::vector<WorldStore::Change>& changes) {
        const auto found = written_.find(key);
        if (found != written_.end() && found->second == record) return;
        changes.push_back({kind_, key, RecordCodec::text(record)});
        pending_.emplace_back(key, record);
    }

    std::string kind_;
    std::map<long long, Record> written_;
    std::vector<std::pair<long long, std::optional<Record>>> pending_;
};

}  // namespace sandbox
