/*
 * Keeps the raid battles in one growing list and answers which are still open, and to whom. open,
 * openTo and openBattles each run seedOnce first, so the starting battle is in place before the
 * list is added to or read. New battles go through add, which numbers them, while openTo narrows
 * what openBattles finds. Expired battles stay in battles_ and are only filtered out.
 */
#include "sandbox/RaidBoard.h"

#include "sandbox/GuildRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

bool seenBy(const RaidBattleRecord& battle, const PlayerRecord& player) {
    return battle.guildId != 0 ? battle.guildId == player.teamId : battle.finderUserId == player.userId;
}

}  // namespace

const RaidBattleRecord& RaidBoard::open(World& world, const PlayerRecord& finder, long long now) {
    seedOnce(world, now);
    return add(world, finder, now + kBattleSeconds);
}

std::vector<RaidBattleRecord*> RaidBoard::openTo(World& world, const PlayerRecord& player, long long now) {
    std::vector<RaidBattleRecord*> seen;
    for (RaidBattleRecord* battle : openBattles(world, now)) {
        if (seenBy(*battle, player)) seen.push_back(battle);
    }
    return seen;
}

// The pointers aim into battles_, and a later add may move the vector's storage, so use them
// before another battle is added.
std::vector<RaidBattleRecord*> RaidBoard::openBattles(World& world, long long now) {
    seedOnce(world, now);
    std::vector<RaidBattleRecord*> open;
    for (RaidBattleRecord& battle : battles_) {
        // A battle whose expireAt equals now is already closed.
        if (battle.expireAt > now) open.push_back(&battle);
    }
    return open;
}

RaidBattleRecord& RaidBoard::add(World& world, const PlayerRecord& finder, long long expireAt) {
    RaidBattleRecord battle;
    battle.id = nextId_++;
    battle.raidId = kRaidId;
    battle.guildId = finder.teamId;
    battle.finderUserId = finder.userId;
    battle.bossStageId = kBossStageId;
    battle.expireAt = expireAt;
    battle.participantIds = {finder.userId};
    // The guild meets in the battle's room; a finder without a guild has none to meet.
    if (battle.guildId != 0) battle.roomId = world.createRaidRoom(battle.id, battle.guildId, battle.bossStageId);
    battles_.push_back(battle);
    return battles_.back();
}

// Found by the returning player's guild member account, with one more of the guild in it; the
// returning player can still join.
void RaidBoard::seedOnce(World& world, long long now) {
    if (seeded_) return;
    // Set before the lookups, so a board first read without the account or its guild does not try
    // again.
    seeded_ = true;
    const PlayerRecord* finder = world.guildMemberAccount();
    const GuildRecord* guild = world.findGuild(world.returningPlayer().teamId);
    if (finder == nullptr || guild == nullptr) return;
    RaidBattleRecord& battle = add(world, *finder, now + kSeededBattleSeconds);
    battle.remain = kSeededRemain;
    for (int userId : guild->memberIds) {
        if (userId != finder->userId && userId != world.returningPlayer().userId) {
            battle.participantIds.push_back(userId);
            break;
        }
    }
}

}  // namespace sandbox
