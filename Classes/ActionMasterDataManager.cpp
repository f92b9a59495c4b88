#include "Classes/ActionMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterJsonReader.h"

namespace kiv {

std::map<int, Action> ActionMasterDataManager::masters;

void ActionMasterDataManager::init(const rapidjson::Document& document) {
    masters.clear();
    const rapidjson::Value* table = MasterJsonReader::member(document, "actions");
    if (table == nullptr || !table->IsObject()) return;
    for (const auto& entry : table->GetObject()) {
        const rapidjson::Value& record = entry.value;
        if (!record.IsObject()) continue;
        Action action;
        action.name = MasterJsonReader::text(record, "name");
        action.description = MasterJsonReader::text(record, "description");
        action.icon = MasterJsonReader::intOrZero(record, "icon");
        action.subicon = MasterJsonReader::intOrZero(record, "subicon");
        action.rank = MasterJsonReader::intOrZero(record, "rank");
        masters[MasterJsonReader::idFromName(entry.name)] = std::move(action);
    }
}

}  // namespace kiv
