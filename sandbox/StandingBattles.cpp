/*
 * Derives the open battles from the world's guilds on each call and stores none itself. all and
 * find both build a battle through battleOf, so they agree on which guilds host one.
 */
#include "sandbox/StandingBattles.h"

#include "sandbox/AdventureMap.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kHelperTeamId = 1;

std::string battleIdOf(int teamId) { return "battle-" + std::to_string(teamId); }

std::optional<StandingBattles::Battle> battleOf(World& world, const GuildRecord& guild) {
    if (!guild.leaderHostsBattle || world.findPlayer(guild.leaderUserId) == nullptr) return std::nullopt;
    const AdventureMap& map = world.map();
    // Guild 2 gets the stage whose id is the first id plus 2; an id the map lacks falls back to
    // the first stage.
    const AdventureMap::Stage* stage = map.findStage(map.firstStageId() + guild.teamId);
    if (stage == nullptr) stage = map.findStage(map.firstStageId());
    if (stage == nullptr) return std::nullopt;
    return StandingBattles::Battle{battleIdOf(guild.teamId), guild.teamId, guild.leaderUserId, stage->id,
                                   guild.teamId == kHelperTeamId};
}

}  // namespace

std::vector<StandingBattles::Battle> StandingBattles::all(World& world) {
    std::vector<Battle> battles;
    for (const GuildRecord* guild : world.guilds()) {
        if (auto battle = battleOf(world, *guild)) battles.push_back(*battle);
    }
    return battles;
}

std::optional<StandingBattles::Battle> StandingBattles::find(World& world, const std::string& battleId) {
    for (const GuildRecord* guild : world.guilds()) {
        // The id is rebuilt and compared rather than parsed, so malformed text simply matches no
        // guild.
        if (battleIdOf(guild->teamId) == battleId) return battleOf(world, *guild);
    }
    return std::nullopt;
}

}  // namespace sandbox
