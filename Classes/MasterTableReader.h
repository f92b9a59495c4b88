#pragma once

#include <rapidjson/document.h>

#include <map>
#include <utility>

#include "Classes/MasterJsonReader.h"

namespace kiv {

// Where a table's key comes from: the member name read as a decimal id, or the record's own id.
enum class TableKey { MemberName, RecordId };

// Puts the record under its key, replacing a record already there. Tables arrive mostly in
// ascending key order, so a key above the last one is placed at the end without a search.
template <typename Record>
void putInKeyOrder(std::map<int, Record>& table, int key, Record&& record) {
    if (table.empty() || std::prev(table.end())->first < key) {
        table.emplace_hint(table.end(), key, std::move(record));
    } else {
        table.insert_or_assign(key, std::move(record));
    }
}

// Replaces `masters` with the records of the document's object `tableName`, each member value
// that is an object read by `read(value)`; a later record with a key already present replaces
// the earlier one. A missing table leaves `masters` empty. The previous table is released
// whole, once the new one is in place.
template <TableKey keyBy, typename Record, typename Read>
void replaceRecordTable(std::map<int, Record>& masters, const rapidjson::Document& document, const char* tableName,
                        Read read) {
    std::map<int, Record> table;
    const rapidjson::Value* records = MasterJsonReader::member(document, tableName);
    if (records != nullptr && records->IsObject()) {
        for (const auto& entry : records->GetObject()) {
            if (!entry.value.IsObject()) continue;
            Record record = read(entry.value);
            int key = 0;
            if constexpr (keyBy == TableKey::RecordId) {
                key = record.id;
            } else {
                key = MasterJsonReader::idFromName(entry.name);
            }
            putInKeyOrder(table, key, std::move(record));
        }
    }
    masters = std::move(table);
}

}  // namespace kiv
