#pragma once

namespace kiv {

// One reward of a raid's table; the answer writes it as an array of these four integers in order.
struct RaidReward {
    enum Type { Gold = 0, FriendPoint = 1, RareStone = 2, GuildMaterial = 3, Unit = 4 };
    static constexpr int kReceivedState = 2;

    // The number of clears that earns it.
    int clearCount = 0;
    int type = 0;
    // The amount, or the unit's master id.
    int value = 0;
    int state = 0;
};

}  // namespace kiv
