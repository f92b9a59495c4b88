#pragma once

#include <rapidjson/document.h>

#include <map>

#include "Classes/MasterJsonReader.h"
#include "Classes/TableRebuild.h"

namespace kiv {

// Where a table's key comes from: the member name read as a decimal id, or the record's own id.
enum class TableKey { MemberName, RecordId };

// Replaces `masters` with the records of the document's object `tableName`: each member value
// that is an object is read by `readInto(value, record)`, which writes every field of the record
// it is given (a previous record whose storage is reused). A later record with a key already
// present replaces the earlier one; a missing table leaves `masters` empty.
template <TableKey keyBy, typename Table, typename ReadInto>
void replaceRecordTable(Table& masters, const rapidjson::Document& document, const char* tableName, ReadInto readInto) {
    TableRebuild<typename Table::mapped_type, Table> rebuild(masters);
    const rapidjson::Value* records = MasterJsonReader::member(document, tableName);
    if (records == nullptr || !records->IsObject()) return;
    for (const auto& entry : records->GetObject()) {
        if (!entry.value.IsObject()) continue;
        const int key = keyBy == TableKey::RecordId ? MasterJsonReader::intOrZero(entry.value, "id")
                                                    : MasterJsonReader::idFromName(entry.name);
        readInto(entry.value, rebuild.recordFor(key));
    }
}

}  // namespace kiv
