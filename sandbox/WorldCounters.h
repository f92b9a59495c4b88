#pragma once

#include <random>

namespace sandbox {

// What the world counts and draws from besides its records: the next ids to hand out, the
// present clock, which players are the returning one and the seeker, and the draws' random engine.
struct WorldCounters {
    int nextUserId = 1001;
    int nextTeamId = 1;
    long long nextPresentTime = 0;
    int returningUserId = 0;
    int seekerUserId = 0;  // 0 in a world written before there was one
    std::mt19937_64 random;

    bool operator==(const WorldCounters&) const = default;
};

}  // namespace sandbox
