#pragma once

#include <rapidjson/fwd.h>

#include <map>

#include "Classes/LeaderSkill.h"

namespace kiv {

// The leader-skill table ("leader_skills"), keyed by each record's id.
class LeaderSkillMasterDataManager {
public:
    static std::map<int, LeaderSkill> masters;

    // Empties the table, then fills it from the version-check document.
    static void init(const rapidjson::Document& document);

    // A copy of the record; id 0 and empty texts for an id not in the table.
    static LeaderSkill master(int id);
};

}  // namespace kiv
