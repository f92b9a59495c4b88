#pragma once

#include <map>

namespace kiv {

// Evolution ranks derived from the unit table, and the player-level limit.
class MasterData {
public:
    // Master id → position of the kind in its evolution chain (0 for the first form).
    static std::map<int, int> _kivEvolveRank;
    // Master id → position of the last form of that chain.
    static std::map<int, int> _kivEvolveMaxRank;

    // Recomputes both maps from the loaded unit table.
    static void calcEvolveRank();
    // 0 (logged) for a kind without a rank.
    static int getEvolveRank(int masterId);
    // 1 (logged) for a kind without a rank.
    static int getEvolveMaxRank(int masterId);
    static int getMaxPlayerLevel();
};

}  // namespace kiv
