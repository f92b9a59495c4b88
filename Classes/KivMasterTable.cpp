#include "Classes/KivMasterTable.h"

namespace kiv {

KivMasterTable& KivMasterTable::operator=(const KivMasterTable& other) {
    if (this != &other) {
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

KivMasterData& KivMasterTable::operator[](int id) {
    const auto [record, added] = records_.try_emplace(id);
    if (added) forgetIndex();
    return record->second;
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
    if (!index_) index_.emplace(records_);
    return index_->find(id);
}

}  // namespace kiv
