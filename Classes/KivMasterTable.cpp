/*
 * Keeps the record map and its look-up index in step. The index points into the map, so a change
 * to the set of ids drops it, and findShared() builds it again on demand.
 */
#include "Classes/KivMasterTable.h"

#include <stdexcept>
#include <string>

namespace kiv {

KivMasterTable& KivMasterTable::operator=(const KivMasterTable& other) {
    if (this != &other) {
        // The index is dropped, not copied from the other table, since that one points into the
        // other table's map.
        forgetIndex();
        records_ = other.records_;
    }
    return *this;
}

KivMasterTable& KivMasterTable::operator=(KivMasterTable&& other) noexcept {
    if (this != &other) {
        forgetIndex();
        other.forgetIndex();
        records_ = std::move(other.records_);
    }
    return *this;
}

const KivMasterData& KivMasterTable::at(int id) const {
    const KivMasterData* record = findRecord(id);
    if (record == nullptr) throw std::out_of_range("no unit kind " + std::to_string(id));
    return *record;
}

void KivMasterTable::put(int id, KivMasterData record) {
    // The record is made before the map is touched, so a failed allocation leaves the table as it
    // was.
    Record shared = std::make_shared<const KivMasterData>(std::move(record));
    const auto [slot, added] = records_.try_emplace(id);
    if (added) forgetIndex();
    // Only the pointer inside the map node changes, so an index that survived leads to the new
    // record.
    slot->second = std::move(shared);
}

KivMasterTable::iterator KivMasterTable::erase(const_iterator position) {
    forgetIndex();
    return records_.erase(position);
}

KivMasterTable::iterator KivMasterTable::erase(const_iterator first, const_iterator last) {
    if (first != last) forgetIndex();
    return records_.erase(first, last);
}

KivMasterTable::size_type KivMasterTable::erase(int id) {
    const size_type erased = records_.erase(id);
    if (erased != 0) forgetIndex();
    return erased;
}

void KivMasterTable::clear() noexcept {
    forgetIndex();
    records_.clear();
}

const KivMasterData* KivMasterTable::findRecord(int id) const {
    const Record* shared = findShared(id);
    return shared == nullptr ? nullptr : shared->get();
}

const KivMasterTable::Record* KivMasterTable::findShared(int id) const {
    if (!index_) index_.emplace(records_);
    const Record* shared = index_->find(id);
    // An id whose slot holds a null pointer counts as missing, so callers can dereference what
    // they get.
    return shared == nullptr || *shared == nullptr ? nullptr : shared;
}

}  // namespace kiv
