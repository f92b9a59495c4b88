#pragma once

namespace sandbox {

struct PlayerRecord;
class World;

// What the seeded returning player finds at home: a guild of their own with two members and
// three chat messages, 450 friend points, two presents waiting, a mission reward waiting, the
// first stage not cleared and one empty slot in the current deck.
class ReturningPlayerHome {
public:
    static void seed(World& world, PlayerRecord& player);
};

}  // namespace sandbox
