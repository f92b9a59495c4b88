#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "Classes/IdLookup.h"
#include "Classes/KivMasterData.h"

namespace kiv {

// The unit-kind table: each kind's record by id, read and written as a std::map of shared,
// immutable records (the same iterators, look-ups and inserts), with a flat index beside it so
// that finding a kind takes one step instead of a walk down the tree.
//
// A record never changes once it is in the table: writing a kind puts a new record in its place,
// and whoever shares the old one (every unit made from it) keeps it, whatever the table does
// afterwards. Every operation that adds or removes an id forgets the index, and the next
// findRecord() makes it again; putting a new record under an id already there keeps it. Main
// thread only, as the other master tables.
class KivMasterTable {
public:
    using Record = std::shared_ptr<const KivMasterData>;
    using Map = std::map<int, Record>;
    using key_type = Map::key_type;
    using mapped_type = Map::mapped_type;
    using value_type = Map::value_type;
    using size_type = Map::size_type;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;

    KivMasterTable() = default;
    // A copy shares the records.
    KivMasterTable(const KivMasterTable& other) : records_(other.records_) {}
    KivMasterTable(KivMasterTable&& other) noexcept : records_(std::move(other.records_)) { other.forgetIndex(); }
    KivMasterTable& operator=(const KivMasterTable& other);
    KivMasterTable& operator=(KivMasterTable&& other) noexcept;
    ~KivMasterTable() = default;

    iterator begin() noexcept { return records_.begin(); }
    iterator end() noexcept { return records_.end(); }
    const_iterator begin() const noexcept { return records_.begin(); }
    const_iterator end() const noexcept { return records_.end(); }
    bool empty() const noexcept { return records_.empty(); }
    size_type size() const noexcept { return records_.size(); }

    iterator find(int id) { return records_.find(id); }
    const_iterator find(int id) const { return records_.find(id); }
    size_type count(int id) const { return records_.count(id); }
    bool contains(int id) const { return records_.contains(id); }
    // The kind's record; std::out_of_range when the table lacks it.
    const KivMasterData& at(int id) const;
    // Puts a new record made from `record` under the id.
    void put(int id, KivMasterData record);

    template <typename... Arguments>
    std::pair<iterator, bool> emplace(Arguments&&... arguments) {
        auto placed = records_.emplace(std::forward<Arguments>(arguments)...);
        if (placed.second) forgetIndex();
        return placed;
    }
    template <typename... Arguments>
    iterator emplace_hint(const_iterator hint, Arguments&&... arguments) {
        forgetIndex();
        return records_.emplace_hint(hint, std::forward<Arguments>(arguments)...);
    }
    iterator erase(const_iterator position);
    iterator erase(const_iterator first, const_iterator last);
    size_type erase(int id);
    void clear() noexcept;

    // The kind's record, null when the table lacks it.
    const KivMasterData* findRecord(int id) const;
    // The kind's shared record, null when the table lacks it.
    const Record* findShared(int id) const;

private:
    void forgetIndex() noexcept { index_.reset(); }

    Map records_;
    // Made on the first look-up after a change; it points into records_.
    mutable std::optional<IdLookup<Record>> index_;
};

}  // namespace kiv
