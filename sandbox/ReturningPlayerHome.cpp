#include "sandbox/ReturningPlayerHome.h"

#include "sandbox/GuildRecord.h"
#include "sandbox/MissionRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/PresentRecord.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kFriendPoints = 450;
constexpr int kGuildMaterial = 150;

}  // namespace

void ReturningPlayerHome::seed(World& world, PlayerRecord& player) {
    player.friendPoint = kFriendPoints;
    PresentRecord present;
    present.title = "Welcome back";
    present.body = "Good to see you again.";
    present.friendPoint = 100;
    world.sendPresent(player, present, 0);
    for (MissionRecord& mission : player.missions) {
        if (mission.kind != "chat") continue;
        mission.progress = mission.threshold;
        mission.status = MissionRecord::kRewardWaiting;
    }
    // The current deck keeps its last slot empty.
    player.decks[static_cast<std::size_t>(player.currentDeck - 1)].back() = -1;

    GuildRecord& guild = world.createGuild(player, "Returners' Lodge", 0);
    guild.introduction = "Old friends, new battles.";
    guild.score = 600;
    // One crystal five short of its next level, one at the top.
    guild.tower = {{"fire", {1, 0}}, {"water", {3, 250}}, {"plant", {4, 395}}, {"light", {5, 450}}, {"dark", {10, 900}}};
    player.material = kGuildMaterial;
    PlayerRecord& gale = world.registerPlayer("Gale", 3, 0);
    PlayerRecord& hana = world.registerPlayer("Hana", 4, 0);
    world.joinGuild(gale, guild);
    world.joinGuild(hana, guild);
    guild.seededChat = {
        {gale.userId, "Welcome back!", 900},
        {hana.userId, "We missed you.", 600},
        {player.userId, "Good to be back.", 300},
    };
}

}  // namespace sandbox
