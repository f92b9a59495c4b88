#pragma once

namespace kiv {

// The player experience at which one player level begins.
struct UserStatusMasterData {
    int xp = 0;
};

}  // namespace kiv
