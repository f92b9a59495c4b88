/*
 * Registers three players who are open to scout offers and fills in their records directly.
 * Experience is looked up from the level just assigned, so the level has to be set first.
 */
#include "sandbox/ScoutSeekers.h"

#include "sandbox/GuildRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kSeekerLevel = 7;
constexpr int kVeteranLevel = 18;

void openToOffers(PlayerRecord& player, int teamScale, int atmosphere1, int atmosphere2, int playTime) {
    player.wantsScout = true;
    player.teamScale = teamScale;
    player.atmosphere1 = atmosphere1;
    player.atmosphere2 = atmosphere2;
    player.playTime = playTime;
}

}  // namespace

int ScoutSeekers::seed(World& world, long long now) {
    PlayerRecord& offered = world.registerPlayer("Lumi", 3, 0);
    offered.lv = kVeteranLevel;
    offered.xp = world.catalog().xpForLevel(offered.lv);
    offered.comment = "Happy to help out.";
    openToOffers(offered, 2, 2, 1, 3);
    // The offer is recorded on both sides, in the guild's set and in the player's, and the two
    // must agree. If the returning player's guild is not found, the player remains open to offers
    // but has none.
    if (GuildRecord* lodge = world.findGuild(world.returningPlayer().teamId)) {
        lodge->scoutedUserIds.insert(offered.userId);
        offered.scoutingTeamIds.insert(lodge->teamId);
    }
    PlayerRecord& waiting = world.registerPlayer("Milo", 4, 0);
    // 18 - 4 gives level 14.
    waiting.lv = kVeteranLevel - 4;
    waiting.xp = world.catalog().xpForLevel(waiting.lv);
    waiting.comment = "Evenings mostly.";
    openToOffers(waiting, 3, 3, 3, 3);

    // Registered at the current time, where the two above pass 0.
    PlayerRecord& seeker = world.registerPlayer("Sora", 1, now);
    seeker.tutorial = "TEND";
    seeker.lv = kSeekerLevel;
    seeker.xp = world.catalog().xpForLevel(seeker.lv);
    seeker.inquiryToken = world.newInquiryToken();
    seeker.comment = "New here, looking for a guild.";
    openToOffers(seeker, 1, 1, 1, 1);
    return seeker.userId;
}

}  // namespace sandbox
