#pragma once

#include <rapidjson/fwd.h>

#include <vector>

#include "Classes/UserStatusMasterData.h"

namespace kiv {

// The player-level table ("user_status_master"): entry i holds where player level i + 1 begins.
class UserStatusMasterDataManager {
public:
    static std::vector<UserStatusMasterData> masters;

    static void init(const rapidjson::Document& document);

    // As the action table: a level outside the table answers with the last entry, an empty
    // table with 0.
    static int xpForLv(int level);
    // The number of entries minus one.
    static int maxPlayerLv();
};

}  // namespace kiv
