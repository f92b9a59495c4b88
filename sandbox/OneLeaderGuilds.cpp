#include "sandbox/OneLeaderGuilds.h"

#include <cstdio>

#include "sandbox/GuildRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kTopScore = 2005;     // above "Morning Star"'s 1200, and never equal to a seeded score
constexpr int kScoreStep = 20;
constexpr int kHighestBelow = 590;  // below the Lodge's 600
constexpr int kStepBelow = 8;
constexpr int kTiedIndex = 7;       // shares the score of the guild before it: both rank 7th
constexpr int kSpecies = 5;

}  // namespace

int OneLeaderGuilds::scoreOf(int index) {
    if (index == kTiedIndex) return scoreOf(index - 1);
    if (index < kAboveTheLodge) return kTopScore - kScoreStep * index;
    return kHighestBelow - kStepBelow * (index - kAboveTheLodge);
}

void OneLeaderGuilds::seed(World& world) {
    for (int index = 0; index < kCount; ++index) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d", index + 1);
        PlayerRecord& leader = world.registerPlayer(std::string("Lead ") + number, index % kSpecies, 0);
        GuildRecord& guild = world.createGuild(leader, std::string("Band ") + number, 0);
        guild.score = scoreOf(index);
        guild.leaderHostsBattle = false;
    }
}

}  // namespace sandbox
