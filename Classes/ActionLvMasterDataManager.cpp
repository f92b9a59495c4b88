/*
 * Loads the action-level table and converts between level and experience both ways.
 */
#include "Classes/ActionLvMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterJsonReader.h"

namespace kiv {

std::vector<ActionLv> ActionLvMasterDataManager::masters;

void ActionLvMasterDataManager::init(const rapidjson::Document& document) {
    masters.clear();
    const rapidjson::Value* table = MasterJsonReader::member(document, "action_xp_table");
    if (table == nullptr || !table->IsObject()) return;
    masters.reserve(table->MemberCount());
    for (const auto& entry : table->GetObject()) {
        // Entries count by position, so one that cannot be read still holds its level.
        masters.push_back(ActionLv{MasterJsonReader::intOrZero(entry.value, "xp")});
    }
}

int ActionLvMasterDataManager::xpForLv(int level) {
    if (masters.empty()) return 0;
    // With entries 0, 100 and 250, level 2 gives 100, while levels 0 and 9 both fall through to
    // the last entry, 250.
    if (level >= 1 && static_cast<std::size_t>(level - 1) < masters.size()) return masters[level - 1].xp;
    return masters.back().xp;
}

// Stops at the first entry above xp, so it relies on ascending entries: with 0, 100 and 250, 99
// gives level 1 and 100 gives level 2.
int ActionLvMasterDataManager::lvFromXp(int xp) {
    int level = 0;
    for (const ActionLv& entry : masters) {
        if (entry.xp > xp) break;
        ++level;
    }
    return level;
}

}  // namespace kiv
