/*
 * Holds the game's rules over one shared WorldState: registration, stamina, stones, units, levels,
 * missions, guilds, rooms and chat tickets. The constructor either loads that state through the
 * keeper or seeds it and saves it at once. Later calls change memory, and the changes reach the
 * file when saveChanges() passes the state to the keeper; chat tickets sit outside the state and
 * are not saved. Players and guilds are owned through pointers in maps keyed by id, so references
 * to them stay good while others are added. Cross-links are plain ids or box positions, which the
 * methods must keep in step on both sides.
 */
#include "sandbox/World.h"

#include <openssl/rand.h>

#include <algorithm>

#include "engine/platform/Clock.h"
#include "sandbox/HexText.h"
#include "sandbox/OneLeaderGuilds.h"
#include "sandbox/ReturningPlayerBox.h"
#include "sandbox/ReturningPlayerHome.h"
#include "sandbox/ScoutSeekers.h"
#include "sandbox/WorldKeeper.h"
#include "sandbox/WorldStore.h"

namespace sandbox {

namespace {

constexpr int kStarterCoin = 5000;
constexpr int kStarterStones = 50;
constexpr int kStarterFriendPoints = 200;
constexpr int kStarterMaterial = 100;
constexpr int kStarterStaminaMax = 20;
constexpr int kStarterBoxCapacity = 50;
constexpr int kStarterDeckCapacity = 30;
// With three forms to a species, the first forms have the unit ids 1, 4, 7, 10 and 13;
// giveStarterBox() computes them from these two constants.
constexpr int kSpeciesCount = 5;
constexpr int kFormsPerSpecies = 3;

// The endpoints index the box by the decks' slots and the decks by the current deck.
bool decksFitTheBox(const PlayerRecord& player) {
    const int boxSize = static_cast<int>(player.units.size());
    // A slot of -1 is empty; other slots are positions in the box. A box of 7 units therefore
    // accepts -1 to 6.
    const auto slotFits = [boxSize](int slot) { return slot >= -1 && slot < boxSize; };
    const bool slotsFit = std::all_of(player.decks.begin(), player.decks.end(), [&](const PlayerRecord::Deck& deck) {
        return std::all_of(deck.begin(), deck.end(), slotFits);
    });
    // The current deck is counted from 1, while the decks array is indexed from 0.
    return slotsFit && player.currentDeck >= 1 && player.currentDeck <= PlayerRecord::kDeckCount;
}

}  // namespace

World::World(unsigned long long seed, WorldStore* store) {
    // Seeding comes before the rest because registering a player already draws from this
    // generator, for each unit's characterId.
    state_.counters.random.seed(seed);
    if (store != nullptr) keeper_ = std::make_unique<WorldKeeper>(*store);
    if (keeper_ && keeper_->holdsAWorld()) {
        loadFrom(*keeper_, store->path());
        return;
    }
    // User ids are handed out in sequence, so the order of these calls decides which id each
    // seeded player gets.
    seedNeighbours();
    seedReturningPlayer();
    OneLeaderGuilds::seed(*this);
    state_.counters.seekerUserId = ScoutSeekers::seed(*this, engine::clock::nowUnixSeconds());
    if (!saveChanges()) throw WorldStore::Failure("world file " + store->path() + " did not take the new world");
}

// Defined here, where WorldKeeper is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
World::~World() = default;

bool World::saveChanges() { return keeper_ == nullptr || keeper_->save(state_); }

void World::loadFrom(WorldKeeper& keeper, const std::string& path) {
    // The file holds the returning player's id, not a pointer, so returning_ has to be looked up
    // again after the load. returningPlayer() dereferences it unchecked, which is why a missing
    // one stops the load.
    keeper.load(state_);
    returning_ = findPlayer(state_.counters.returningUserId);
    const auto damaged = [&path](const std::string& why) { return WorldStore::Failure("world file " + path + " " + why); };
    if (returning_ == nullptr) throw damaged("names no returning player");
    for (const auto& [userId, player] : state_.players) {
        // The map key and the record's own id must agree, since guilds and rooms refer to players
        // by id and look them up by key.
        if (player->userId != userId || !decksFitTheBox(*player)) {
            throw damaged("holds player " + std::to_string(userId) + " with decks beyond the box or another id");
        }
    }
}

std::string World::randomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        for (unsigned char& byte : buffer) byte = static_cast<unsigned char>(state_.counters.random() & 0xff);
    }
    return HexText::of(buffer.data(), buffer.size());
}

std::string World::newUuid() {
    const std::string hex = randomHex(16);
    // Cuts the 32 digits of 16 bytes into the 8-4-4-4-12 groups of a UUID; the last substr takes
    // the remaining 12.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

std::string World::issueChatTicket(int userId, int teamId) {
    // New tickets join at the back, so the front is the oldest. With 256 open, the next issue
    // drops that one first and the count stays at 256.
    if (chatTickets_.size() >= kOpenChatTickets) chatTickets_.pop_front();
    chatTickets_.push_back({randomHex(16), userId, teamId});
    return chatTickets_.back().ticket;
}

bool World::redeemChatTicket(const std::string& ticket, int& userId, int& teamId) {
    for (auto open = chatTickets_.begin(); open != chatTickets_.end(); ++open) {
        if (open->ticket != ticket) continue;
        userId = open->userId;
        teamId = open->teamId;
        // The ids are copied out before the erase destroys the entry, and the return follows at
        // once because erasing invalidates the deque's iterators. An unknown ticket leaves both
        // outputs untouched.
        chatTickets_.erase(open);
        return true;
    }
    return false;
}

int World::createRoom(int stageId, int creatorUserId) {
    int roomId = 0;
    do {
        // Both ends are included, so the number has six digits. A number already in use is drawn
        // again, otherwise the new room would overwrite the open one.
        roomId = nextRandom(100000, 999999);
    } while (state_.rooms.count(roomId) > 0);
    RoomRecord room;
    room.stageId = stageId;
    room.creatorUserId = creatorUserId;
    if (creatorUserId != 0) room.admittedUserIds.push_back(creatorUserId);
    state_.rooms[roomId] = room;
    return roomId;
}

int World::createRaidRoom(int raidBattleId, int guildId, int bossStageId) {
    // No creator is passed, so the admitted list starts empty and entry rests on the guild check
    // in admittedToRoom().
    const int roomId = createRoom(bossStageId);
    RoomRecord& room = state_.rooms[roomId];
    room.raidBattleId = raidBattleId;
    room.raidTeamId = guildId;
    return roomId;
}

RoomRecord* World::findRoom(int roomId) {
    const auto found = state_.rooms.find(roomId);
    return found == state_.rooms.end() ? nullptr : &found->second;
}

void World::admitToRoom(int roomId, int userId) {
    RoomRecord* room = findRoom(roomId);
    // Keeps the list free of duplicates. A member of a raid room's guild counts as admitted
    // already and is not written down, so that entry ends when the player leaves the guild.
    if (room == nullptr || admittedToRoom(roomId, userId)) return;
    room->admittedUserIds.push_back(userId);
}

bool World::admittedToRoom(int roomId, int userId) {
    const RoomRecord* room = findRoom(roomId);
    // User id 0 stands for no creator in createRoom(), so it must not pass as a player.
    if (room == nullptr || userId == 0) return false;
    const std::vector<int>& admitted = room->admittedUserIds;
    if (std::find(admitted.begin(), admitted.end(), userId) != admitted.end()) return true;
    const PlayerRecord* player = room->isRaid() ? findPlayer(userId) : nullptr;
    // Reads the player's guild at the time of the call, so joining or leaving takes effect without
    // touching the room.
    return player != nullptr && player->teamId == room->raidTeamId;
}

void World::reportTutorialStep(PlayerRecord& player, const std::string& step) {
    player.tutorial = step;
    // The history keeps repeats: reporting the same step twice adds two entries, while the current
    // step stays the same.
    player.tutorialSteps.push_back(step);
    if (announcer_) announcer_("tutorial step: user_id " + std::to_string(player.userId) + " " + step);
}

PlayerRecord& World::registerPlayer(const std::string& name, int partner, long long now) {
    auto player = std::make_unique<PlayerRecord>();
    player->userId = state_.counters.nextUserId++;
    player->accountId = randomHex(16);
    player->name = name;
    player->partner = partner;
    player->registeredAt = now;
    player->lastPlayAt = now;
    player->coin = kStarterCoin;
    player->freeVc = kStarterStones;
    player->friendPoint = kStarterFriendPoints;
    player->material = kStarterMaterial;
    player->staminaMax = kStarterStaminaMax;
    player->staminaValue = kStarterStaminaMax;
    player->staminaUpdatedAt = now;
    player->boxCapacity = kStarterBoxCapacity;
    player->deckCapacity = kStarterDeckCapacity;
    giveStarterBox(*player, partner);
    giveStarterMissions(*player);
    if (announcer_) {
        announcer_("registered: user_id " + std::to_string(player->userId) + " partner " + std::to_string(partner));
    }
    // Taken before the move, which leaves the local pointer null. The record itself does not move,
    // so the reference stays valid for the present and for the caller.
    PlayerRecord& result = *player;
    state_.players[result.userId] = std::move(player);
    PresentRecord welcome;
    welcome.title = "Welcome";
    welcome.body = "A gift to start your journey.";
    welcome.vc = 10;
    welcome.coin = 1000;
    sendPresent(result, welcome, now);
    return result;
}

void World::giveStarterBox(PlayerRecord& player, int partner) {
    // A partner outside 0 to 4 is pulled to the nearest end, so 9 counts as species 4. Partner 2
    // puts unit 7 first, then 1, 4, 10 and 13, then the two 90s, seven units in all.
    const int species = std::clamp(partner, 0, kSpeciesCount - 1);
    addUnit(player, species * kFormsPerSpecies + 1);
    for (int other = 0; other < kSpeciesCount; ++other) {
        if (other != species) addUnit(player, other * kFormsPerSpecies + 1);
    }
    addUnit(player, 90);
    addUnit(player, 90);
    // Empty slots need -1, because 0 would refer to the first unit in the box. The first deck then
    // takes positions 0 to 4, one unit of each species with the partner's in front.
    for (auto& deck : player.decks) deck.fill(-1);
    for (int slot = 0; slot < 5; ++slot) player.decks[0][slot] = slot;
    player.avatarKivId = player.units.front().id;
}

void World::giveStarterMissions(PlayerRecord& player) {
    MissionRecord firstStage;
    firstStage.id = 1;
    firstStage.kind = "stage";
    // The stage is dereferenced without a check, so the map must be able to find its own first
    // stage.
    firstStage.description = "Clear " + map_.findStage(map_.firstStageId())->name;
    firstStage.stageId = map_.firstStageId();
    firstStage.coin = 500;
    player.missions.push_back(firstStage);
    MissionRecord login;
    login.id = 2;
    login.kind = "login";
    login.description = "Log in";
    login.threshold = 1;
    login.vc = 5;
    player.missions.push_back(login);
    MissionRecord chat;
    chat.id = 3;
    chat.kind = "chat";
    chat.description = "Post a message in the guild chat";
    chat.coin = 300;
    player.missions.push_back(chat);
}

PlayerRecord* World::findPlayer(int userId) {
    auto found = state_.players.find(userId);
    return found == state_.players.end() ? nullptr : found->second.get();
}

std::vector<PlayerRecord*> World::players() {
    std::vector<PlayerRecord*> result;
    for (auto& [id, player] : state_.players) result.push_back(player.get());
    return result;
}

const std::string& World::issueSession(PlayerRecord& player) {
    // Overwrites the old id, so one session is held per player. The returned reference points into
    // the record and shows the new id after the next issue.
    player.sessionId = randomHex(16);
    return player.sessionId;
}

std::string World::newInquiryToken() { return randomHex(8); }

PlayerRecord* World::findPlayerByInquiryToken(int userId, const std::string& token) {
    PlayerRecord* player = findPlayer(userId);
    // A player without a token holds an empty string, so an empty token has to be refused before
    // the comparison or it would match.
    if (player == nullptr || player->inquiryToken.empty() || token.empty()) return nullptr;
    return player->inquiryToken == token ? player : nullptr;
}

int World::stamina(const PlayerRecord& player, long long now) const {
    // A value at or above the maximum is returned as it is, so stamina beyond the maximum is not
    // cut down and gains nothing with time.
    if (player.staminaValue >= player.staminaMax) return player.staminaValue;
    // A clock that has gone back counts as no time passed. With 5 of 20 points and 400 seconds
    // gone, 400 / 180 gives 2 whole points, so the result is 7.
    const long long elapsed = std::max(0LL, now - player.staminaUpdatedAt);
    const long long regained = elapsed / kStaminaSeconds;
    return static_cast<int>(std::min<long long>(player.staminaMax, player.staminaValue + regained));
}

bool World::spendStamina(PlayerRecord& player, int cost, long long now) {
    const int current = stamina(player, now);
    if (current < cost) return false;
    if (current < player.staminaMax) {
        // Keep the part of a point already regained.
        const long long elapsed = std::max(0LL, now - player.staminaUpdatedAt);
        // After 400 seconds the remainder is 40, so the time is set to 40 seconds ago and the next
        // point comes in 140. Setting it to now would lose those 40 seconds.
        player.staminaUpdatedAt = now - elapsed % kStaminaSeconds;
    } else {
        // At the maximum no point was being regained, so the count towards the next one begins
        // with this spending.
        player.staminaUpdatedAt = now;
    }
    player.staminaValue = current - cost;
    return true;
}

void World::refillStamina(PlayerRecord& player, long long now) {
    player.staminaValue = player.staminaMax;
    player.staminaUpdatedAt = now;
}

bool World::spendStones(PlayerRecord& player, int amount) {
    if (player.vc() < amount) return false;
    // With 3 free stones and a price of 5, the 3 free ones go first and 2 come from the paid ones.
    // The check above runs before either is touched, so a refusal changes nothing.
    const int fromFree = std::min(player.freeVc, amount);
    player.freeVc -= fromFree;
    player.paidVc -= amount - fromFree;
    return true;
}

void World::addUnit(PlayerRecord& player, int unitId) {
    UnitRecord unit;
    unit.id = unitId;
    // Gives 1 to 5. The unit is appended at the end, which leaves the positions held by the decks
    // unchanged.
    unit.characterId = 1 + static_cast<int>(state_.counters.random() % 5);
    player.units.push_back(unit);
}

void World::removeUnits(PlayerRecord& player, std::vector<int> positions) {
    std::sort(positions.begin(), positions.end());
    // Duplicates must go, or a position would be counted twice in the shift below and erase a
    // second unit. Sorting first is needed by unique and by both binary searches.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (auto& deck : player.decks) {
        for (int& slot : deck) {
            if (slot < 0) continue;
            if (std::binary_search(positions.begin(), positions.end(), slot)) {
                slot = -1;
                continue;
            }
            // Moves the slot down by the number of removed positions before it. Removing 1 and 4
            // turns slot 3 into 2 and slot 5 into 3, while slot 4 itself became -1 above.
            slot -= static_cast<int>(std::lower_bound(positions.begin(), positions.end(), slot) - positions.begin());
        }
    }
    // Goes from the highest position down, so that each erase leaves the positions still to be
    // removed where they were.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        if (*it >= 0 && *it < static_cast<int>(player.units.size())) player.units.erase(player.units.begin() + *it);
    }
}

int World::drawFrom(const std::vector<int>& pool) {
    // An empty pool yields 0 without a draw and avoids a modulo by zero.
    if (pool.empty()) return 0;
    return pool[static_cast<std::size_t>(state_.counters.random() % pool.size())];
}

int World::nextRandom(int lo, int hi) {
    // An empty or reversed range gives lo and draws nothing. Otherwise both ends can come up: for
    // 1 to 6 the remainder is 0 to 5, added to 1.
    if (hi <= lo) return lo;
    return lo + static_cast<int>(state_.counters.random() % static_cast<unsigned long long>(hi - lo + 1));
}

void World::addPlayerXp(PlayerRecord& player, double xp, long long now) {
    player.xp += xp;
    // Experience is a running total that is not reduced on a level-up, so one large gift can pass
    // several levels here. The level limit is tested first, which keeps the lookup from going
    // beyond the highest level.
    while (player.lv < catalog_.maxPlayerLevel() && player.xp >= catalog_.xpForLevel(player.lv + 1)) {
        ++player.lv;
        ++player.staminaMax;
        ++player.deckCapacity;
        // Follows the rise of the maximum, so the refill includes the new point.
        refillStamina(player, now);
        progressMissions(player, "level", 1);
    }
}

void World::sendPresent(PlayerRecord& player, PresentRecord present, long long now) {
    // Two presents never share a creation time, since it names them.
    state_.counters.nextPresentTime = std::max(state_.counters.nextPresentTime + 1, now);
    // If the last time was 1000 and now is also 1000, the present gets 1001; if now is 2000, it
    // gets 2000.
    present.createdAt = state_.counters.nextPresentTime;
    player.presents.push_back(std::move(present));
}

void World::progressMissions(PlayerRecord& player, const std::string& kind, int amount, int stageId) {
    for (MissionRecord& mission : player.missions) {
        // A mission whose reward is waiting, or that has moved on to another status, is left
        // alone, so more progress cannot reopen it.
        if (mission.kind != kind || mission.status != MissionRecord::kInProgress) continue;
        if (kind == "stage" && mission.stageId != stageId) continue;
        // Progress stops at the threshold: 2 of 3 with an amount of 5 becomes 3, and the reward is
        // then waiting.
        mission.progress = std::min(mission.threshold, mission.progress + amount);
        if (mission.progress >= mission.threshold) mission.status = MissionRecord::kRewardWaiting;
    }
}

GuildRecord& World::createGuild(PlayerRecord& leader, const std::string& name, long long now) {
    auto guild = std::make_unique<GuildRecord>();
    guild->teamId = state_.counters.nextTeamId++;
    guild->name = name;
    guild->createdAt = now;
    guild->introductionUpdatedAt = now;
    guild->leaderUserId = leader.userId;
    for (const char* element : {"fire", "water", "plant", "light", "dark"}) guild->tower[element] = {};
    GuildRecord& result = *guild;
    state_.guilds[result.teamId] = std::move(guild);
    // The leader enters the member list here, after the guild is stored. If the leader was in
    // another guild, joinGuild() leaves that one first.
    joinGuild(leader, result);
    return result;
}

GuildRecord* World::findGuild(int teamId) {
    auto found = state_.guilds.find(teamId);
    return found == state_.guilds.end() ? nullptr : found->second.get();
}

std::vector<GuildRecord*> World::guilds() {
    std::vector<GuildRecord*> result;
    for (auto& [id, guild] : state_.guilds) result.push_back(guild.get());
    return result;
}

void World::joinGuild(PlayerRecord& player, GuildRecord& guild) {
    // Joining the same guild again does nothing, which keeps the member list free of duplicates.
    if (player.teamId == guild.teamId) return;
    // Must come before the new id is written, since leaveGuild() finds the old guild through
    // player.teamId.
    if (player.teamId != 0) leaveGuild(player);
    player.teamId = guild.teamId;
    guild.memberIds.push_back(player.userId);
    guild.scoutedUserIds.erase(player.userId);
    // Joining ends every application, so that no leader's later reply moves the player again.
    for (int teamId : player.appliedTeamIds) {
        // Removes the application on the guild's side; the player's own list is cleared after the
        // loop, because the loop still reads it.
        if (GuildRecord* applied = findGuild(teamId)) applied->applicantIds.erase(player.userId);
    }
    guild.applicantIds.erase(player.userId);
    player.appliedTeamIds.clear();
    player.scoutingTeamIds.clear();
}

const PlayerRecord* World::guildMemberAccount() {
    const GuildRecord* guild = findGuild(returning_->teamId);
    if (guild == nullptr) return nullptr;
    for (int userId : guild->memberIds) {
        const PlayerRecord* member = findPlayer(userId);
        // "TEND" is the step seedReturningPlayer() sets for a finished tutorial. Members are tried
        // in the order they joined, and the first match is returned.
        if (member != nullptr && member != returning_ && member->tutorial == "TEND" && !member->inquiryToken.empty()) {
            return member;
        }
    }
    return nullptr;
}

const PlayerRecord* World::seekerAccount() {
    const PlayerRecord* seeker = findPlayer(state_.counters.seekerUserId);
    // Tested afresh on each call, because the seeker can join a guild at any time after seeding.
    return seeker != nullptr && seeker->teamId == 0 && !seeker->inquiryToken.empty() ? seeker : nullptr;
}

bool World::leadsOthers(const PlayerRecord& player) {
    const GuildRecord* guild = findGuild(player.teamId);
    return guild != nullptr && guild->leaderUserId == player.userId && guild->memberIds.size() > 1;
}

void World::leaveGuild(PlayerRecord& player) {
    GuildRecord* guild = findGuild(player.teamId);
    // Cleared before the lookup result is tested, so a player whose guild cannot be found still
    // ends up guildless.
    player.teamId = 0;
    if (guild == nullptr) return;
    guild->memberIds.erase(std::remove(guild->memberIds.begin(), guild->memberIds.end(), player.userId),
                           guild->memberIds.end());
    if (guild->memberIds.empty()) {
        closeGuild(guild->teamId);
        // closeGuild() destroys the record that guild points to, so nothing below may read it.
        return;
    }
    // Members are kept in joining order, so leadership passes to the one who has been there
    // longest.
    if (guild->leaderUserId == player.userId) guild->leaderUserId = guild->memberIds.front();
}

void World::closeGuild(int teamId) {
    state_.guilds.erase(teamId);
    for (auto& [userId, player] : state_.players) {
        // Players keep their own lists of guild ids, so each is cleaned of the closed one. Their
        // teamId is not touched, which is why leaveGuild() calls this once the last member is
        // gone.
        player->appliedTeamIds.erase(teamId);
        player->scoutingTeamIds.erase(teamId);
    }
}

void World::seedNeighbours() {
    static const char* const kNames[] = {"Aki", "Bram", "Chiyo", "Dov", "Eira", "Fen"};
    std::vector<PlayerRecord*> neighbours;
    for (const char* name : kNames) {
        PlayerRecord& player = registerPlayer(name, static_cast<int>(neighbours.size()) % kSpeciesCount, 0);
        // The list's size serves as the index of the player being made, since the push comes last:
        // the levels run 5, 8, 11, 14, 17, 20.
        player.lv = 5 + static_cast<int>(neighbours.size()) * 3;
        // Matches the total to the level that was set directly. From 0, a later addPlayerXp()
        // would have to make up the whole sum before the next level.
        player.xp = catalog_.xpForLevel(player.lv);
        player.comment = "Let's play together!";
        player.wantsScout = true;
        player.teamScale = 1 + static_cast<int>(neighbours.size()) % 3;
        player.atmosphere1 = 1;
        player.atmosphere2 = 2;
        player.playTime = 1 + static_cast<int>(neighbours.size()) % 4;
        neighbours.push_back(&player);
    }
    GuildRecord& open = createGuild(*neighbours[0], "Morning Star", 0);
    open.introduction = "Everyone welcome.";
    open.forBeginner = 1;
    open.score = 1200;
    joinGuild(*neighbours[1], open);
    joinGuild(*neighbours[2], open);
    GuildRecord& closed = createGuild(*neighbours[3], "Iron Vow", 0);
    closed.acceptPolicy = GuildRecord::kLeaderApproves;
    closed.forBeginner = 1;
    closed.minLevel = 10;
    closed.introduction = "Leader approves applicants.";
    closed.score = 800;
    // joinGuild() checks neither the accept policy nor the minimum level, so members can be placed
    // directly. The sixth neighbour is put in no guild here.
    joinGuild(*neighbours[4], closed);
}

void World::seedReturningPlayer() {
    PlayerRecord& player = registerPlayer("Returner", 2, 0);
    player.tutorial = "TEND";
    player.lv = 12;
    player.xp = catalog_.xpForLevel(player.lv);
    // Without a token findPlayerByInquiryToken() would refuse this player, and the take-over could
    // not be played.
    player.inquiryToken = newInquiryToken();
    fillReturningPlayerBox(*this, player);
    ReturningPlayerHome::seed(*this, player);
    returning_ = &player;
    // The id is what the saved state keeps of this choice; loadFrom() uses it to restore
    // returning_.
    state_.counters.returningUserId = player.userId;
}

}  // namespace sandbox
