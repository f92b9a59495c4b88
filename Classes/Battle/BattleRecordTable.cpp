#include "Classes/Battle/BattleRecordTable.h"

// The record events' handlers join this list as they are written; an event whose name is not in
// it plays nothing and waits no time.
const std::vector<BattleRecordTable::Entry>& BattleRecordTable::entries() {
    static const std::vector<Entry> table = {};
    return table;
}
