#include "sandbox/ReturningPlayerHome.h"

#include <cstdio>
#include <vector>

#include "engine/platform/Clock.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/MissionRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/PresentRecord.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kFriendPoints = 450;
// Enough rare stones for an eleven-draw and a single one, part of them bought.
constexpr int kFreeStones = 200;
constexpr int kPaidStones = 100;
// The client's accept policy of a guild whose leader approves each applicant.
constexpr int kLeaderApproves = 2;
constexpr int kMemberLevel = 9;
constexpr int kGuildMaterial = 150;
constexpr int kStaminaAtStart = 10;
constexpr int kHistoryMessages = 42;
constexpr int kInvitationLine = 40;
constexpr long long kOldestSeededLine = 900;

// A member past the tutorial who can be taken over on another device, as the returning player can.
PlayerRecord& seedGuildMember(World& world, GuildRecord& guild) {
    PlayerRecord& member = world.registerPlayer("Kai", 0, 0);
    member.tutorial = "TEND";
    member.lv = kMemberLevel;
    member.xp = world.catalog().xpForLevel(member.lv);
    member.inquiryToken = world.newInquiryToken();
    // A second deck, led by another unit, that a deck change (in a party room, say) can pick.
    member.decks[1] = {1, 0, 2, -1, -1, -1};
    world.joinGuild(member, guild);
    return member;
}

// Older pages of the guild's chat, oldest first, at distinct seconds before `before`; one of them
// is the member's invitation to a room the world holds from its start.
void seedChatHistory(World& world, GuildRecord& guild, const std::vector<int>& writers, int member, long long before) {
    const int stageId = world.map().firstStageId();
    const int invitationRoom = world.createRoom(stageId);
    for (int i = 1; i <= kHistoryMessages; ++i) {
        char body[16];
        std::snprintf(body, sizeof body, "history %02d", i);
        const bool invitation = i == kInvitationLine;
        const int writer = invitation ? member : writers[static_cast<std::size_t>(i) % writers.size()];
        guild.seededChat.push_back({writer, body, before + kHistoryMessages - i + 1,
                                   invitation ? invitationRoom : 0, invitation ? stageId : 0});
    }
}

}  // namespace

void ReturningPlayerHome::seed(World& world, PlayerRecord& player) {
    player.friendPoint = kFriendPoints;
    player.freeVc = kFreeStones;
    player.paidVc = kPaidStones;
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
    // Half the stamina bar, counted from the world's making, so that a refill has something to fill.
    player.staminaValue = kStaminaAtStart;
    player.staminaUpdatedAt = engine::clock::nowUnixSeconds();
    // The current deck keeps its last slot empty.
    player.decks[static_cast<std::size_t>(player.currentDeck - 1)].back() = -1;

    GuildRecord& guild = world.createGuild(player, "Returners' Lodge", 0);
    guild.introduction = "Old friends, new battles.";
    guild.score = 600;
    // The guild asks for the leader's approval and has two applications waiting.
    guild.acceptPolicy = kLeaderApproves;
    // One crystal five short of its next level, one at the top.
    guild.tower = {{"fire", {1, 0}}, {"water", {3, 250}}, {"plant", {4, 395}}, {"light", {5, 450}}, {"dark", {10, 900}}};
    player.material = kGuildMaterial;
    PlayerRecord& gale = world.registerPlayer("Gale", 3, 0);
    PlayerRecord& hana = world.registerPlayer("Hana", 4, 0);
    world.joinGuild(gale, guild);
    world.joinGuild(hana, guild);
    const PlayerRecord& member = seedGuildMember(world, guild);
    for (const char* name : {"Ivo", "Juno"}) {
        PlayerRecord& applicant = world.registerPlayer(name, 1, 0);
        applicant.lv = name[0] == 'I' ? 8 : 15;
        applicant.comment = "Please let me in!";
        guild.applicantIds.insert(applicant.userId);
        applicant.appliedTeamIds.insert(guild.teamId);
    }
    seedChatHistory(world, guild, {gale.userId, hana.userId, player.userId}, member.userId, kOldestSeededLine);
    guild.seededChat.insert(guild.seededChat.end(), {
        {gale.userId, "Welcome back!", kOldestSeededLine, 0, 0},
        {hana.userId, "We missed you.", 600, 0, 0},
        {player.userId, "Good to be back.", 300, 0, 0},
    });
}

}  // namespace sandbox
