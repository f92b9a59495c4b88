#pragma once

#include <array>
#include <string>

#include <rapidjson/document.h>

namespace kiv {

// One open raid battle that the player may join.
struct RaidBattle {
    static constexpr std::size_t kListedParticipants = 4;

    int raidId = 0;
    std::string battleId;
    std::string finderName;
    int finderIconId = 0;
    int finderId = 0;
    int expireAt = 0;
    int roomId = 0;
    std::string roomServer;
    // The share of the boss still standing.
    double remain = 1.0;
    int participantCount = 0;
    // The first four entries of the participant list; 0 for an entry that is not an integer or is
    // missing.
    std::array<int, kListedParticipants> participantIds{};

    // Any value reads: missing or mistyped members keep their defaults.
    static RaidBattle fromJson(const rapidjson::Value& value);
};

}  // namespace kiv
