/*
 * Runs the live side of the party rooms. Frames from the socket are queued to the main thread and
 * reach join(), changeDeck() or ready() through handleFrame(), while tick() applies the switches
 * and clears away closed connections. connections_ ties a client to its player and room, rooms_
 * holds the members present, and the world's RoomRecord holds the stage, the admission and the
 * battle. A room waits until its first member, the host, is ready; from then on it is in battle,
 * and latecomers are sent straight into that battle.
 */
#include "sandbox/RoomServer.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/json/Json.h"
#include "engine/platform/Clock.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/RoomRecord.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

// The answers to a join, sent as the frame's status; joinRefusal() uses 0 for no refusal.
constexpr int kJoined = 1;
constexpr int kNotAdmitted = -1;
constexpr int kRoomFull = -2;
constexpr int kLeftItsBattle = -3;
// A member's status, not a join answer: 0 until the member is ready, then this, then kInBattle.
constexpr int kReady = 1;

// What "broken" sends after its frame that is not JSON: a room whose every key has the wrong type.
const char* const kMistypedRoom =
    R"({"event":"update","status":"1","room":{"room_key":"123456","raid_team_id":"7","status":[1],)"
    R"("members":[1,"member",{"xp":"10","name":5,"user_id":"1","status":{},"team_id":null,)"
    R"("deck":[{"kiv_id":"1","xp":[],"skill_lv":true,"action_xp":null,"nature":"x"},2]}],)"
    R"("stage_id":"1","stage_name":3,"area_name":false,"is_hard":"yes","area_id":"1","bg":4}})";

}  // namespace

// A frame may still be queued when the server is destroyed. Each queued call therefore shares
// ownership of the alive flag, which outlives the server, and tests it before touching this.
RoomServer::RoomServer(World& world, std::string battleHost)
    : world_(world), battleHost_(std::move(battleHost)), alive_(std::make_shared<bool>(true)), socket_(false) {
    // Captured as a local copy: reading alive_ through this would already touch a destroyed
    // object.
    std::shared_ptr<bool> alive = alive_;
    socket_.onMessage([this, alive](int client, const std::string& text) {
        engine::runOnMainThread([this, alive, client, text] {
            if (*alive) handle(client, text);
        });
    });
    engine::Director::getInstance()->getScheduler()->scheduleUpdate([this](float) { tick(); }, this, 0, false);
}

// Stops both ways back into the object: queued frames see the cleared flag, and the scheduler
// forgets the tick that captured this.
RoomServer::~RoomServer() {
    *alive_ = false;
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

std::string RoomServer::host() const { return "127.0.0.1:" + std::to_string(socket_.port()); }

// Listed in room order, host first; empty when nobody has joined the room since the server started
// or since it was dissolved.
std::vector<int> RoomServer::membersOf(int roomId) const {
    std::vector<int> userIds;
    const auto found = rooms_.find(roomId);
    if (found == rooms_.end()) return userIds;
    for (const Member& member : found->second.members) userIds.push_back(member.userId);
    return userIds;
}

// --- Frames --------------------------------------------------------------------------------------------

void RoomServer::handle(int client, const std::string& text) {
    // handleFrame() and tick() both run inside whileHolding(), and the frames they cause go out
    // through held_ as well.
    held_.whileHolding(world_, [&] { handleFrame(client, text); });
}

void RoomServer::handleFrame(int client, const std::string& text) {
    const engine::Dictionary* command = engine::json::parseDictionary(text);
    if (command == nullptr) {
        engine::log::warn("sandbox: room frame dropped: not a JSON object");
        return;
    }
    const std::string name = command->stringValue("command");
    const int userId = command->intValue("user_id");
    const auto bound = connections_.find(client);
    // A connection belongs to the player named in its first join, even a refused one; frames
    // naming another player are dropped.
    if (bound != connections_.end() && bound->second.userId != userId) {
        engine::log::warn("sandbox: room command %s ignored: user_id %d is not this connection's player %d",
                          name.c_str(), userId, bound->second.userId);
        return;
    }
    // Comes before the room test, as it is the one command a connection without a room may send.
    if (name == "join") return join(client, userId, command->intValue("room_id"));
    if (bound == connections_.end() || bound->second.roomId == 0) {
        engine::log::warn("sandbox: room command %s ignored: the connection has joined no room", name.c_str());
        return;
    }
    const Connection connection = bound->second;
    if (name == "change_deck") return changeDeck(connection, command);
    if (name == "ready") return ready(connection);
    engine::log::warn("sandbox: room command %s ignored: unknown", name.c_str());
}

// An admitted player gets the join answer with the room in it, the other members get an update,
// and in a running battle the player also gets "go". Joining a room one is already in repeats the
// answers without adding a second member.
void RoomServer::join(int client, int userId, int roomId) {
    // A refused join leaves the connection in the room it is in, if any.
    if (const auto refusal = switches_.take(userId, RoomSwitch::Mode::Refuse)) {
        // Binds a new connection before the answer goes out, since clientOf() could not find the
        // client otherwise. An existing entry is left alone by try_emplace, which keeps its room.
        connections_.try_emplace(client, Connection{userId, 0});
        return sendEvent(userId, "join", refusal->status, 0);
    }
    // Must be read before the next line, which creates a missing entry. A refused join then
    // removes only an entry it has made itself.
    const bool known = rooms_.count(roomId) > 0;
    LiveRoom& room = rooms_[roomId];
    const int refusal = joinRefusal(userId, roomId, room);
    if (refusal != 0) {
        if (!known) rooms_.erase(roomId);
        connections_.try_emplace(client, Connection{userId, 0});
        return sendEvent(userId, "join", refusal, 0);
    }
    // Joining another room leaves the one the connection was in.
    const auto bound = connections_.find(client);
    if (bound != connections_.end() && bound->second.roomId != 0 && bound->second.roomId != roomId) {
        // Copied before the room id is cleared, because leave() finds the old room by it. If the
        // player hosted that room and it was still waiting, it dissolves for all its members.
        const Connection before = bound->second;
        bound->second.roomId = 0;
        leave(before);
    }
    connections_[client] = Connection{userId, roomId};
    // Used without a null test: this rests on admittedToRoom() having accepted the room.
    const RoomRecord& record = *world_.findRoom(roomId);
    const bool present = std::any_of(room.members.begin(), room.members.end(),
                                     [userId](const Member& member) { return member.userId == userId; });
    if (!present) {
        // Whoever joins a running battle is in it at once, without a ready step.
        const Member member{userId, room.status == kInBattle ? kInBattle : 0};
        // The first member is the host, so a creator who arrives late still goes to the front. A
        // raid room has creator 0, which leaves its first joiner as host.
        if (userId == record.creatorUserId) {
            room.members.insert(room.members.begin(), member);
        } else {
            room.members.push_back(member);
        }
        // Only for a newly added member: one who reconnects while still listed does not pay the
        // stamina twice.
        if (room.status == kInBattle) enterBattle(userId, record);
    }
    sendEvent(userId, "join", kJoined, roomId);
    // The joiner is left out, as the join answer has already shown the room.
    broadcastUpdate(roomId, userId);
    if (room.status == kInBattle) sendGo(userId, roomId, true);
}

// A member still listed is not counted against the limit, so a reconnect into a full room
// succeeds. One who left during the battle is refused before the limit is looked at.
int RoomServer::joinRefusal(int userId, int roomId, const LiveRoom& room) {
    if (!world_.admittedToRoom(roomId, userId)) return kNotAdmitted;
    if (room.leftBattle.count(userId) > 0) return kLeftItsBattle;
    const bool present = std::any_of(room.members.begin(), room.members.end(),
                                     [userId](const Member& member) { return member.userId == userId; });
    if (!present && static_cast<int>(room.members.size()) >= kMaxMembers) return kRoomFull;
    return 0;
}

void RoomServer::changeDeck(const Connection& connection, const engine::Dictionary* command) {
    // A missing deck reads as -1 and is ignored below.
    const int deck = command->intValue("deck", -1);
    PlayerRecord* player = world_.findPlayer(connection.userId);
    if (player == nullptr || deck < 0 || deck >= PlayerRecord::kDeckCount) {
        engine::log::warn("sandbox: room change_deck ignored: deck %d is not one of the player's", deck);
        return;
    }
    // The client counts decks from 0 and the record from 1: deck 1 is stored as 2, and
    // memberObject() takes the one off again.
    player->currentDeck = deck + 1;
    broadcastUpdate(connection.roomId, 0);
}

// Means three things: in battle it repeats the "go", from the host it starts the battle, and from
// another member it sets the ready mark. The host does not have to wait for the others' marks.
void RoomServer::ready(const Connection& connection) {
    LiveRoom& room = rooms_[connection.roomId];
    if (room.status == kInBattle) return sendGo(connection.userId, connection.roomId, true);
    if (!room.members.empty() && room.members.front().userId == connection.userId) {
        return start(connection.roomId, room);
    }
    for (Member& member : room.members) {
        if (member.userId == connection.userId) member.status = kReady;
    }
    broadcastUpdate(connection.roomId, 0);
}

// A refusal for one member stops the start for the whole party. It is looked for before anything
// changes, so the room is still waiting and the host can try again.
void RoomServer::start(int roomId, LiveRoom& room) {
    for (const Member& member : room.members) {
        if (const auto refusal = switches_.take(member.userId, RoomSwitch::Mode::Go)) {
            for (const Member& each : room.members) sendEvent(each.userId, "go", refusal->status, roomId);
            return;
        }
    }
    RoomRecord& record = *world_.findRoom(roomId);
    // Set before the members enter, because enterBattle() copies the id into each player and
    // sendGo() sends it.
    record.battleId = world_.newUuid();
    room.status = kInBattle;
    for (Member& member : room.members) {
        member.status = kInBattle;
        enterBattle(member.userId, record);
    }
    engine::log::info("sandbox: room %d starts battle %s for %zu members", roomId, record.battleId.c_str(),
                      room.members.size());
    // A loop of its own: each frame describes the whole room, so every member must already be in
    // battle when the first one is built.
    for (const Member& member : room.members) sendGo(member.userId, roomId, false);
}

// Charges the stage's stamina and notes stage and battle as pending on the player. A shortage is
// only logged, and an unknown stage costs nothing.
void RoomServer::enterBattle(int userId, const RoomRecord& record) {
    PlayerRecord* player = world_.findPlayer(userId);
    if (player == nullptr) return;
    const AdventureMap::Stage* stage = world_.map().findStage(record.stageId);
    const long long now = engine::clock::nowUnixSeconds();
    // Admission checked the stamina; a player who spent it since still fights, as a guest would.
    if (stage != nullptr && !world_.spendStamina(*player, stage->stamina, now)) {
        engine::log::info("sandbox: room member %d enters without the stamina for stage %d", userId, stage->id);
    }
    player->pendingStageId = record.stageId;
    player->pendingBattleId = record.battleId;
}

// started is false for the party that begins the battle and true for a member who joins or asks
// again while it runs.
void RoomServer::sendGo(int userId, int roomId, bool started) {
    const RoomRecord* record = world_.findRoom(roomId);
    if (record == nullptr) return;
    engine::Dictionary* frame = Values::fill(Values::dictionary(), {{"event", Values::text("go")},
                                                                    {"status", Values::number(1)},
                                                                    {"battle_id", Values::text(record->battleId)},
                                                                    {"battle_server", Values::text(battleHost_)},
                                                                    {"started", Values::boolean(started)},
                                                                    {"room", roomObject(roomId)}});
    send(userId, engine::json::write(frame));
}

// Does nothing for an unknown room or a player who is not a member. The effect depends on the
// state: a waiting room dissolves when its host goes, while a battle goes on without whoever
// leaves, host included. The caller has to clear or erase the connection itself.
void RoomServer::leave(const Connection& connection) {
    const auto found = rooms_.find(connection.roomId);
    if (found == rooms_.end()) return;
    LiveRoom& room = found->second;
    const auto member = std::find_if(room.members.begin(), room.members.end(),
                                     [&](const Member& each) { return each.userId == connection.userId; });
    if (member == room.members.end()) return;
    if (room.status == kWaiting && member == room.members.begin()) return dissolve(connection.roomId);
    // Remembered so that joinRefusal() turns the player away from this battle; leaving a waiting
    // room has no such effect.
    if (room.status == kInBattle) room.leftBattle.insert(connection.userId);
    room.members.erase(member);
    engine::log::info("sandbox: room %d: player %d left", connection.roomId, connection.userId);
    broadcastUpdate(connection.roomId, 0);
}

// The members hear "dissolve"; an ordinary room is gone, a raid room stays for its raid battle.
void RoomServer::dissolve(int roomId) {
    const auto found = rooms_.find(roomId);
    if (found == rooms_.end()) return;
    // Copied before the room is erased, since the members are told only at the end.
    const std::vector<Member> members = found->second.members;
    rooms_.erase(found);
    const RoomRecord* record = world_.findRoom(roomId);
    if (record != nullptr && !record->isRaid()) world_.removeRoom(roomId);
    // Afterwards these connections can only join: handleFrame() ignores other commands from a
    // connection with room 0.
    for (auto& [client, connection] : connections_) {
        if (connection.roomId == roomId) connection.roomId = 0;
    }
    engine::log::info("sandbox: room %d dissolved", roomId);
    for (const Member& member : members) sendEvent(member.userId, "dissolve", 1, 0);
}

// --- What goes out --------------------------------------------------------------------------------------

engine::Dictionary* RoomServer::roomObject(int roomId) const {
    // Record, live room, stage and area may each be missing; empty texts, zeros, no members and
    // the waiting status then take their place.
    const RoomRecord* record = world_.findRoom(roomId);
    const auto live = rooms_.find(roomId);
    engine::Array* members = Values::array();
    if (live != rooms_.end()) {
        for (const Member& member : live->second.members) members->add(memberObject(member));
    }
    const int stageId = record != nullptr ? record->stageId : 0;
    const AdventureMap::Stage* stage = world_.map().findStage(stageId);
    const AdventureMap::Area* area = world_.map().findAreaOfStage(stageId);
    engine::Dictionary* room = Values::fill(
        Values::dictionary(),
        {{"room_key", Values::number(roomId)},
         {"status", Values::number(live != rooms_.end() ? live->second.status : kWaiting)},
         {"members", members},
         {"stage_id", Values::number(stageId)},
         {"stage_name", Values::text(stage != nullptr ? stage->name : "")},
         {"area_name", Values::text(area != nullptr ? area->name : "")},
         {"is_hard", Values::boolean(stage != nullptr && stage->hard)},
         {"area_id", Values::number(area != nullptr ? area->id : 0)},
         {"bg", Values::text(area != nullptr ? area->background : "")}});
    if (record != nullptr && record->isRaid()) room->set(Values::number(record->raidTeamId), "raid_team_id");
    return room;
}

engine::Dictionary* RoomServer::memberObject(const Member& member) const {
    const PlayerRecord* player = world_.findPlayer(member.userId);
    engine::Array* deck = Values::array();
    // A player the world does not know is still listed, by user id alone.
    if (player == nullptr) return Values::fill(Values::dictionary(), {{"user_id", Values::number(member.userId)}});
    const int deckIndex = std::clamp(player->currentDeck - 1, 0, PlayerRecord::kDeckCount - 1);
    for (int position : player->decks[deckIndex]) {
        // Deck slots hold positions in the player's units, -1 for an empty one. Skipped slots
        // leave no gap: {1, 0, 2, -1, -1, -1} is sent as three units.
        if (position < 0 || position >= static_cast<int>(player->units.size())) continue;
        const UnitRecord& unit = player->units[position];
        deck->add(Values::fill(Values::dictionary(), {{"kiv_id", Values::number(unit.id)},
                                                      {"xp", Values::number(unit.xp)},
                                                      {"skill_lv", Values::number(unit.skillLv)},
                                                      {"action_xp", Values::number(unit.actionXp)},
                                                      {"nature", Values::number(unit.characterId)}}));
    }
    return Values::fill(Values::dictionary(), {{"xp", Values::number(player->xp)},
                                               {"name", Values::text(player->name)},
                                               {"user_id", Values::number(member.userId)},
                                               {"status", Values::number(member.status)},
                                               {"team_id", Values::number(player->teamId)},
                                               {"deck", deck}});
}

void RoomServer::sendEvent(int userId, const std::string& event, int status, int roomId) {
    engine::Dictionary* frame =
        Values::fill(Values::dictionary(), {{"event", Values::text(event)}, {"status", Values::number(status)}});
    // Room 0 stands for no room, as in refused joins and "dissolve", and leaves the key out.
    if (roomId != 0) frame->set(roomObject(roomId), "room");
    send(userId, engine::json::write(frame));
}

void RoomServer::broadcastUpdate(int roomId, int exceptUserId) {
    const auto found = rooms_.find(roomId);
    if (found == rooms_.end()) return;
    for (const Member& member : found->second.members) {
        if (member.userId != exceptUserId) sendEvent(member.userId, "update", 1, roomId);
    }
}

void RoomServer::send(int userId, const std::string& text) {
    if (switches_.has(userId, RoomSwitch::Mode::Silent)) return;
    const int client = clientOf(userId);
    if (client < 0 || droppedClients_.count(client) > 0) return;
    // Asked for only once there is a client to send to. The broken frames go first, and the proper
    // one still follows.
    if (switches_.take(userId, RoomSwitch::Mode::Broken)) sendBroken(client);
    held_.send(client, text);
}

void RoomServer::sendBroken(int client) {
    for (const char* text : {"{\"event\": \"update\", not json", kMistypedRoom}) held_.send(client, text);
}

int RoomServer::clientOf(int userId) const {
    // The player's latest connection speaks for it.
    int latest = -1;
    // Keeps the last match, so the newest connection wins as long as connections_ lists newer
    // clients later; -1 means the player has none.
    for (const auto& [client, connection] : connections_) {
        if (connection.userId == userId) latest = client;
    }
    return latest;
}

// --- Ticks ----------------------------------------------------------------------------------------------

void RoomServer::tick() {
    held_.whileHolding(world_, [this] {
        applyDrops();
        applyDissolves();
        forgetClosedClients();
    });
}

void RoomServer::applyDrops() {
    // Taken once before the loop, so that one switch reaches all connections.
    const bool everyone = switches_.take(RoomSwitch::kEveryPlayer, RoomSwitch::Mode::Drop).has_value();
    for (const auto& [client, connection] : connections_) {
        // A connection whose user id equals kEveryPlayer must not take the switch meant for all as
        // its own.
        const bool own = connection.userId != RoomSwitch::kEveryPlayer &&
                         switches_.take(connection.userId, RoomSwitch::Mode::Drop).has_value();
        if (!everyone && !own) continue;
        // From here send() skips the client, although its entry stays in connections_ until the
        // close is seen.
        droppedClients_.insert(client);
        socket_.dropClient(client);
    }
}

void RoomServer::applyDissolves() {
    const bool everyone = switches_.take(RoomSwitch::kEveryPlayer, RoomSwitch::Mode::Dissolve).has_value();
    // Collected first because dissolve() erases from rooms_, which must not happen while it is
    // being walked. As a set, it names a room once even when several members' switches ask for it.
    std::set<int> roomIds;
    for (const auto& [roomId, room] : rooms_) {
        for (const Member& member : room.members) {
            if (everyone || switches_.take(member.userId, RoomSwitch::Mode::Dissolve)) roomIds.insert(roomId);
        }
    }
    for (int roomId : roomIds) dissolve(roomId);
}

void RoomServer::forgetClosedClients() {
    for (auto it = connections_.begin(); it != connections_.end();) {
        // A wait of 0 only asks without blocking; -1 leaves the connection in place.
        if (socket_.waitForClose(it->first, 0) == -1) {
            ++it;
            continue;
        }
        // Copied because the entry is erased before clientOf() looks for another connection. A
        // player who reconnected as client 8 before client 7 was seen closed therefore stays in
        // the room.
        const Connection connection = it->second;
        droppedClients_.erase(it->first);
        it = connections_.erase(it);
        // A later connection of the same player keeps its place.
        if (clientOf(connection.userId) < 0) leave(connection);
    }
}

}  // namespace sandbox
