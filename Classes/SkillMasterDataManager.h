#pragma once

#include <rapidjson/fwd.h>

#include <map>

#include "Classes/Skill.h"

namespace kiv {

// The skill table ("skills"), keyed by member name.
class SkillMasterDataManager {
public:
    static std::map<int, Skill> masters;

    // Empties the table, then fills it from the version-check document.
    static void init(const rapidjson::Document& document);
};

}  // namespace kiv
