#pragma once

#include <string>
#include <vector>

namespace sandbox {

// What the game server asks of the battle server about the battles under way: which can be
// joined, whether a named one still takes a player, which player has left a seat behind, and
// ending a player's battle for its result. Main thread only.
class BattleLedger {
public:
    // A battle under way with a seat a player may take.
    struct OpenBattle {
        std::string battleId;
        int stageId = 0;
        int hostUserId = 0;  // 0 when the host has left
        int wave = 1;
        std::vector<int> playerIds;  // the humans seated
    };
    enum class Seats { Unknown, Free, Full, Ended };

    virtual ~BattleLedger() = default;

    virtual std::vector<OpenBattle> openBattles() const = 0;
    // Unknown for a battle the server has not opened.
    virtual Seats seatsOf(const std::string& battleId) const = 0;
    // Whether the battle is fighting its boss wave, which keeps new players out.
    virtual bool atBossWave(const std::string& battleId) const = 0;
    // The stage of the battle under way (not yet cleared) in which the player holds a seat
    // without a live connection; 0 when there is none.
    virtual int stageLeftBy(int userId) const = 0;
    // Ends the player's battle still under way, as a retire; nothing when the player is in none
    // or the battle is already cleared.
    virtual void retireUnderWay(int userId) = 0;
};

}  // namespace sandbox
