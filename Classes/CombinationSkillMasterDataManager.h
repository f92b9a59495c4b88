#pragma once

#include <rapidjson/fwd.h>

#include <map>

#include "Classes/CombinationSkill.h"

namespace kiv {

// The combination-skill table ("combination_skills"), keyed by each record's id.
class CombinationSkillMasterDataManager {
public:
    static std::map<int, CombinationSkill> masters;

    // Empties the table, then fills it from the version-check document.
    static void init(const rapidjson::Document& document);

    // A copy of the record; zeros and empty texts for an id not in the table.
    static CombinationSkill master(int id);
};

}  // namespace kiv
