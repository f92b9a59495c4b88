#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class World;

// The battles the world's guilds keep open for other players to join: one for each guild that
// hosts one and has a leader, on the stage after the first by the guild's id (a guild past the
// map's stages on the first stage), led by the guild's leader. The battle server opens one when
// a player first joins it. The first guild's is a helper battle, which costs no stamina.
class StandingBattles {
public:
    struct Battle {
        std::string battleId;
        int teamId = 0;
        int leaderUserId = 0;
        int stageId = 0;
        bool helper = false;
    };

    static std::vector<Battle> all(World& world);
    static std::optional<Battle> find(World& world, const std::string& battleId);
};

}  // namespace sandbox
