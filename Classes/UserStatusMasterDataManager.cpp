/*
 * Copies the level table out of the master JSON into one static vector, which the lookups then
 * read by position. Until init has run, the lookups see an empty table.
 */
#include "Classes/UserStatusMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterJsonReader.h"

namespace kiv {

std::vector<UserStatusMasterData> UserStatusMasterDataManager::masters;

void UserStatusMasterDataManager::init(const rapidjson::Document& document) {
    // Cleared before the checks, so a document without a usable table leaves no old entries
    // behind.
    masters.clear();
    const rapidjson::Value* table = MasterJsonReader::member(document, "user_status_master");
    if (table == nullptr || !table->IsArray()) return;
    masters.reserve(table->Size());
    for (const rapidjson::Value& entry : table->GetArray()) {
        masters.push_back(UserStatusMasterData{MasterJsonReader::intOrZero(entry, "xp")});
    }
}

int UserStatusMasterDataManager::xpForLv(int level) {
    if (masters.empty()) return 0;
    // Level 1 reads index 0. With 3 entries, level 3 reads index 2, while levels 0 and 4 both get
    // the last entry.
    if (level >= 1 && static_cast<std::size_t>(level - 1) < masters.size()) return masters[level - 1].xp;
    return masters.back().xp;
}

// 100 entries give 99; an empty table gives -1.
int UserStatusMasterDataManager::maxPlayerLv() { return static_cast<int>(masters.size()) - 1; }

}  // namespace kiv
