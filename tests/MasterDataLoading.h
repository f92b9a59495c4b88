#pragma once

#include <rapidjson/document.h>

#include <string>
#include <utility>

#include "Classes/API/VersionCheck.h"
#include "Classes/ActionLvMasterDataManager.h"
#include "Classes/ActionMasterDataManager.h"
#include "Classes/BattleEffectMasterDataManager.h"
#include "Classes/CombinationSkillMasterDataManager.h"
#include "Classes/EvolutionTreeMasterDataManager.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/LeaderSkillMasterDataManager.h"
#include "Classes/MasterData.h"
#include "Classes/Nature.h"
#include "Classes/SkillMasterDataManager.h"
#include "Classes/UserStatusMasterDataManager.h"
#include "engine/json/JsonDocument.h"

// Loading master data the way a successful version check does, and forgetting it between tests.
namespace kivtest {

// Loads every table of the document in the version check's order; false when the text is not
// JSON.
inline bool loadMasterData(const std::string& json) {
    rapidjson::Document document;
    if (engine::json::parseDocument(document, json).IsError()) return false;
    HomeApi::VersionCheck::loadMasterData(document);
    return true;
}

// Puts a new record under the id in the unit-kind table: the one there (an empty one when there
// is none) after `change`.
template <typename Change>
void changeKind(int id, Change change) {
    const kiv::KivMasterData* present = kiv::KivMasterDataManager::masters.findRecord(id);
    kiv::KivMasterData kind = present != nullptr ? *present : kiv::KivMasterData();
    change(kind);
    kiv::KivMasterDataManager::masters.put(id, std::move(kind));
}

// Empty tables and no nature table, as before the first version check.
inline void clearMasterData() {
    loadMasterData("{}");
    delete g_NatureParamTable;
    g_NatureParamTable = nullptr;
}

}  // namespace kivtest
