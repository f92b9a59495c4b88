#pragma once

namespace sandbox {

class World;

// The crowd of small guilds behind the seeded ones, so that lists and the ranking run long: each
// is led by a player of its own who registered at time 0, takes no scout offers and fights no
// battle others may join. Their scores put "Returners' Lodge" 60th, with a tie for 7th place.
class OneLeaderGuilds {
public:
    static constexpr int kCount = 130;
    // Guilds of the crowd that score above the Lodge; the rest score below it.
    static constexpr int kAboveTheLodge = 57;

    static void seed(World& world);
    // The score of the crowd's guild at that index, from the highest down.
    static int scoreOf(int index);
};

}  // namespace sandbox
