#pragma once

#include <string>

namespace kiv {

// The raid event: its name and times, in seconds since the Unix epoch as the server sends them.
struct RaidEvent {
    std::string name;
    int startAt = 0;
    int endAt = 0;
    // The end of reward collection.
    int receiveEndAt = 0;
};

}  // namespace kiv
