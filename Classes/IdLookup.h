#pragma once

#include <map>
#include <vector>

namespace kiv {

// Finds the records of a master table by id in constant time while a load copies them into
// other records. Ids that lie close together get a direct index; scattered ids fall back to the
// table's own search. It points into the table, so the table must not change while it is used.
template <typename Record>
class IdLookup {
public:
    explicit IdLookup(const std::map<int, Record>& table) : table_(table) {
        if (table.empty()) return;
        const long long first = table.begin()->first;
        const long long span = static_cast<long long>(std::prev(table.end())->first) - first + 1;
        if (span > static_cast<long long>(table.size()) * kMaxGapsPerRecord + kSmallTable) return;
        first_ = static_cast<int>(first);
        direct_.assign(static_cast<std::size_t>(span), nullptr);
        for (const auto& [id, record] : table) direct_[static_cast<std::size_t>(id - first_)] = &record;
    }

    // The record, or null when the id is not in the table.
    const Record* find(int id) const {
        if (!direct_.empty()) {
            const long long slot = static_cast<long long>(id) - first_;
            if (slot < 0 || slot >= static_cast<long long>(direct_.size())) return nullptr;
            return direct_[static_cast<std::size_t>(slot)];
        }
        const auto found = table_.find(id);
        return found == table_.end() ? nullptr : &found->second;
    }

    // A copy of the record, or the empty record for an id not in the table.
    Record copy(int id) const {
        const Record* record = find(id);
        return record == nullptr ? Record() : *record;
    }

private:
    static constexpr long long kMaxGapsPerRecord = 4;
    static constexpr long long kSmallTable = 1024;

    const std::map<int, Record>& table_;
    int first_ = 0;
    std::vector<const Record*> direct_;
};

}  // namespace kiv
