#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace sandbox {

// One unit of a participant's battle deck.
struct BattleUnit {
    int id = 0;
    int lv = 1;
    int skillLv = 1;
    int actionLv = 1;
    int characterId = 1;
    int cooldown = 0;
    int cooldownMax = 0;
    int attackBuff = 0;
    int intelligenceBuff = 0;
};

// One of the four seats of a battle: a human player, a bot (another player of the world, played
// by the server) or nobody.
struct BattleSeat {
    static constexpr int kHandSize = 3;

    bool taken = false;
    bool cpu = false;
    bool leads = false;  // the bot leading a standing battle, whose seat no player takes
    int userId = 0;
    std::string name;
    int lv = 1;
    int hp = 0;
    int hpMax = 0;
    std::string vital = "living";  // "living", "dying" or "dead"
    int guard = 0;
    int poison = 0;
    int blind = 0;
    int reservedYell = 0;
    int receivedYell = 0;
    int target = -1;
    int roomId = -1;
    std::vector<BattleUnit> deck;
    std::array<int, kHandSize> hand{0, 1, 2};  // deck positions
    int chosenSlot = -1;
    bool useSkill = false;
    bool skipped = false;
    bool ready = false;
    int dyingTurns = 0;

    bool human() const { return taken && !cpu; }
    // A bot's seat that a joining player may take.
    bool openToJoiner() const { return taken && cpu && !leads; }
    bool alive() const { return taken && hp > 0 && vital != "dead"; }
    bool living() const { return taken && vital == "living"; }
};

// One enemy of the current wave.
struct BattleFoe {
    int id = 0;
    int index = 0;
    int hp = 0;
    int hpMax = 0;
    int cooldown = 2;
    int defence = 0;
    bool boss = false;
    bool paralyzed = false;
    bool poisoned = false;
    int blind = 0;
    std::map<std::string, int> guardTurns;
    bool fallen = false;  // its death was reported

    bool alive() const { return hp > 0; }
};

// What a battle has earned so far, for the reconnect answer and the result.
struct BattleRewards {
    int coin = 0;
    int xp = 0;
    int material = 0;
    std::vector<int> dropUnitIds;
};

// Everything a battle is: the stage, the seats, the wave and its enemies, the turn and the
// rewards. The server's battle and its script share it.
struct BattleState {
    static constexpr int kSeats = 4;

    std::string battleId;
    int stageId = 0;
    std::string stageName;
    std::string areaName;
    int waves = 1;
    int wave = 0;  // 1-based once the first wave started
    int turn = 0;  // turns started in the battle
    int waveTurn = 0;  // turns started in the current wave
    int guard = 0;
    int stageCoin = 0;
    int stageXp = 0;
    int dropUnitId = 0;
    std::array<BattleSeat, kSeats> seats;
    std::vector<BattleFoe> foes;
    BattleRewards rewards;

    bool bossWave() const { return wave == waves; }
    int seatOf(int userId) const {
        for (int i = 0; i < kSeats; ++i) {
            if (seats[static_cast<std::size_t>(i)].taken && seats[static_cast<std::size_t>(i)].userId == userId) return i;
        }
        return -1;
    }
};

}  // namespace sandbox
