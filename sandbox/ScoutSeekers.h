#pragma once

namespace sandbox {

class World;

// The players who wait for a scout offer beside the seeded neighbours: two long-registered
// guildless players open to offers (the first already offered a place by the returning player's
// guild), and the seeker, registered at the world's making and so the only new player open to
// offers, who finished the tutorial and holds a transfer token, so that accepting an offer can be
// played on a device of its own.
class ScoutSeekers {
public:
    // Returns the seeker's user id.
    static int seed(World& world, long long now);
};

}  // namespace sandbox
