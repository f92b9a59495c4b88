#pragma once

#include <rapidjson/fwd.h>

#include <map>

#include "Classes/Action.h"

namespace kiv {

// The roulette-action table ("actions"), keyed by member name.
class ActionMasterDataManager {
public:
    static std::map<int, Action> masters;

    // Empties the table, then fills it from the version-check document.
    static void init(const rapidjson::Document& document);
};

}  // namespace kiv
