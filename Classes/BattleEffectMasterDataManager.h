#pragma once

#include <rapidjson/fwd.h>

#include <map>

#include "Classes/BattleEffectMasterData.h"

namespace kiv {

// The battle-effect table ("effects"), keyed by each record's id.
class BattleEffectMasterDataManager {
public:
    static std::map<int, BattleEffectMasterData> masters;

    // Empties the table, then fills it from the version-check document.
    static void init(const rapidjson::Document& document);
};

}  // namespace kiv
