#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/FellowKiv.h"

namespace engine {
class Dictionary;
}

namespace kiv {

// A player met in a battle, as the battle result lists them.
struct Fellow {
    int userId = 0;
    std::string name;
    int lv = 0;
    int friendPoint = 0;
    int friendStatus = 0;
    int leaderKivId = 0;
    int leaderKivLv = 0;
    int lastPlayAt = 0;
    std::string teamName;
    std::string comment;
    bool scouted = false;
    int profileTeamScale = 0;
    int profileAtmosphere1 = 0;
    int profileAtmosphere2 = 0;
    int profilePlaytime = 0;
    int power = 0;
    std::vector<FellowKiv> deckKivs;

    // Nothing when a field the result screens need is missing or of another kind, or when the
    // deck has no leader with a level.
    static std::optional<Fellow> fromDictionary(const engine::Dictionary* dictionary);
};

}  // namespace kiv
