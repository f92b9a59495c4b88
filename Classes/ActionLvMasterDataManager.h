#pragma once

#include <rapidjson/fwd.h>

#include <vector>

#include "Classes/ActionLv.h"

namespace kiv {

// The action-level table ("action_xp_table"): entry i holds where action level i + 1 begins.
class ActionLvMasterDataManager {
public:
    static std::vector<ActionLv> masters;

    // Empties the table, then appends the entries in document order.
    static void init(const rapidjson::Document& document);

    // The experience at which the level begins; a level outside the table answers with the last
    // entry, and an empty table with 0.
    static int xpForLv(int level);
    // The number of leading entries that the experience reaches.
    static int lvFromXp(int xp);
};

}  // namespace kiv
