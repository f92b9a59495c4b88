/*
 * Takes battle requests off a WebSocket, moves them to the main thread, has them checked and hands
 * each to the player's room, opening one when needed. Frames and ticks both run inside
 * savingBeforeSending, so what goes through send() meanwhile waits until the world was told to
 * save. rooms_ keeps battles by id, ended ones included, and clientOfUser_ keeps the connection on
 * which a player last entered, joined or reconnected; a player missing there is sent nothing. The
 * ledger methods answer the game server from the same rooms.
 */
#include "sandbox/BattleServer.h"

#include <algorithm>
#include <optional>

#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/json/Json.h"
#include "engine/platform/Clock.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/StandingBattles.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kBattleOver = -1;
constexpr int kBattleFull = -2;
constexpr int kBossBattle = -3;

std::string statusMessage(const char* name, int status) {
    return engine::json::write(Values::fill(Values::dictionary(), {{"name", Values::text(name)},
                                                                   {"status", Values::number(status)}}));
}

}  // namespace

BattleServer::BattleServer(World& world, std::string signingKey, BattleRoom::Settings settings)
    : world_(world), gate_(std::move(signingKey)), settings_(settings), alive_(std::make_shared<bool>(true)),
      socket_(false) {
    std::shared_ptr<bool> alive = alive_;
    socket_.onMessage([this, alive](int client, const std::string& text) {
        // The posted work runs later, when the server may already be gone. It therefore carries
        // its own copy of the text and of the shared flag, and tests the flag before it touches
        // this.
        engine::runOnMainThread([this, alive, client, text] {
            if (*alive) handle(client, text);
        });
    });
    engine::Director::getInstance()->getScheduler()->scheduleUpdate([this](float) { tick(); }, this, 0, false);
    world_.setBattleLedger(this);
}

// The flag is cleared first, so frames still waiting in the main thread's queue do nothing. The
// world and the scheduler then lose their pointers to this object before its members are
// destroyed.
BattleServer::~BattleServer() {
    *alive_ = false;
    world_.setBattleLedger(nullptr);
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

std::string BattleServer::host() const { return "127.0.0.1:" + std::to_string(socket_.port()); }

long long BattleServer::nowMs() { return engine::clock::nowUnixMs(); }

const BattleRoom* BattleServer::findBattle(const std::string& battleId) const {
    const auto found = rooms_.find(battleId);
    return found != rooms_.end() ? found->second.get() : nullptr;
}

// --- Frames --------------------------------------------------------------------------------------------

template <class Work>
void BattleServer::savingBeforeSending(Work&& work) {
    // Calls must not nest: an inner one would clear holding_ and send its messages while the outer
    // work is still changing the world.
    holding_ = true;
    work();
    holding_ = false;
    // A battle cannot wait for the disk: a failed write is logged and tried again by the next.
    world_.saveChanges();
    std::vector<std::pair<int, std::string>> held;
    held.swap(held_);
    for (const auto& [client, text] : held) socket_.send(client, text);
}

void BattleServer::handle(int client, const std::string& text) {
    savingBeforeSending([&] { handleFrame(client, text); });
}

void BattleServer::handleFrame(int client, const std::string& text) {
    const BattleFrameGate::Verdict verdict = gate_.check(text, engine::clock::nowUnixSeconds());
    if (!verdict.accepted) {
        engine::log::warn("sandbox: battle frame dropped: %s", verdict.reason.c_str());
        return;
    }
    Connection& connection = connections_[client];
    // User id 0 marks a connection not bound yet. If client 3 first sends an accepted frame for
    // player 7, it is bound to 7, and a later frame for player 8 is dropped even though the gate
    // accepted it.
    if (connection.userId == 0) connection.userId = verdict.playerId;
    if (connection.userId != verdict.playerId) {
        engine::log::warn("sandbox: battle frame dropped: player_id is not the one this connection began with");
        return;
    }
    route(client, verdict.request->stringValue("request"), verdict.request, connection.userId);
}

void BattleServer::route(int client, const std::string& name, const engine::Dictionary* request, int userId) {
    if (name == "ping") {
        if (switches_.has(userId, BattleSwitch::Mode::Silent)) return;
        engine::Dictionary* pong = Values::fill(Values::dictionary(),
                                                {{"name", Values::text("pong")},
                                                 {"sequence", Values::number(request->doubleValue("sequence"))},
                                                 {"date", Values::number(static_cast<double>(engine::clock::nowUnixSeconds()))}});
        // Answers the asking client directly, so the pong is not held for the save. Since this
        // goes around send(), the Silent switch has to be tested above.
        socket_.send(client, engine::json::write(pong));
        return;
    }
    if (name == "entry") return entry(client, userId, request->intValue("stage_id"), "", "entry");
    if (name == "entry_with_party") {
        return entry(client, userId, request->intValue("stage_id"), request->stringValue("battle_id"), "entry_with_party");
    }
    if (name == "join") return join(client, userId, request->stringValue("battle_id"));
    if (name == "reconnect") return reconnect(client, userId);
    // The requests from here on act on a running battle and are ignored without one. A kiv_index
    // or target that is absent becomes -1, but for a yell -2; an unknown name matches no line and
    // has no effect.
    BattleRoom* room = roomOf(userId);
    if (room == nullptr) return;
    if (name == "ready") room->ready(userId, request->stringValue("for"));
    if (name == "select_kiv") room->choose(userId, request->intValue("kiv_index", -1), request->boolValue("use_skill"));
    if (name == "targetting") room->target(userId, request->intValue("target", -1));
    if (name == "skip") room->skip(userId);
    if (name == "vorl") room->vorl(userId, request->intValue("y"), request->stringValue("vorl"));
    if (name == "yell") room->yell(userId, request->intValue("target", -2), request->intValue("point"));
    if (name == "resurrect") room->resurrect(userId);
    if (name == "retire") room->retire(userId);
}

void BattleServer::refuseEntry(int userId, int status, const std::string& via) {
    engine::Dictionary* refusal = Values::fill(Values::dictionary(), {{"name", Values::text("entry_failed")},
                                                                      {"status", Values::number(status)},
                                                                      {"via", Values::text(via)}});
    send(userId, engine::json::write(refusal));
}

// Opens the player's pending battle, or seats the player in it when a party member has opened it
// already. The stage must be the one pending in the player's record, and so must the battle id if
// the request carries one. Attaching comes first because a refusal travels through send(), which
// needs the connection.
void BattleServer::entry(int client, int userId, int stageId, const std::string& battleId, const std::string& via) {
    attach(client, userId);
    if (const auto refusal = switches_.take(userId, BattleSwitch::Mode::Refuse)) return refuseEntry(userId, refusal->status, via);
    PlayerRecord* player = world_.findPlayer(userId);
    if (player == nullptr || player->pendingStageId != stageId || player->pendingBattleId.empty() ||
        (!battleId.empty() && battleId != player->pendingBattleId)) {
        return refuseEntry(userId, kBattleOver, via);
    }
    auto existing = rooms_.find(player->pendingBattleId);
    if (existing != rooms_.end() && !existing->second->ended()) {
        // A party's battle is opened by its first member; the others take its bots' seats.
        const bool seatFree = existing->second->joinRefusal() == BattleRoom::JoinRefusal::None;
        // Say two party members share a pending battle id: the first entry creates the room, the
        // second finds it running and joins. A plain entry, a repeated one by a seated player or
        // one without a free seat is refused.
        if (via != "entry_with_party" || existing->second->hasHuman(userId) || !seatFree) {
            return refuseEntry(userId, kBattleOver, via);
        }
        existing->second->join(*player, "join_via_room");
        return;
    }
    auto room = std::make_unique<BattleRoom>(world_, *this, switches_, settings_, player->pendingBattleId, stageId);
    room->seatHost(*player, via == "entry" ? "meet" : "join_via_room", nowMs());
    // An ended room under the same id does not stop the entry; it is destroyed and replaced here.
    rooms_[player->pendingBattleId] = std::move(room);
}

void BattleServer::join(int client, int userId, const std::string& battleId) {
    attach(client, userId);
    if (const auto refusal = switches_.take(userId, BattleSwitch::Mode::Refuse)) {
        return refuseEntry(userId, refusal->status, "join");
    }
    PlayerRecord* player = world_.findPlayer(userId);
    if (player == nullptr || battleId.empty() || player->pendingBattleId != battleId) {
        return refuseEntry(userId, kBattleOver, "join");
    }
    BattleRoom* room = roomToJoin(battleId, userId);
    if (room == nullptr) return refuseEntry(userId, kBattleOver, "join");
    switch (room->joinRefusal()) {
        case BattleRoom::JoinRefusal::Over: return refuseEntry(userId, kBattleOver, "join");
        case BattleRoom::JoinRefusal::Full: return refuseEntry(userId, kBattleFull, "join");
        case BattleRoom::JoinRefusal::Boss: return refuseEntry(userId, kBossBattle, "join");
        case BattleRoom::JoinRefusal::None: break;
    }
    room->join(*player, "join");
}

// An ended room is returned too, so the caller answers that the battle is over and a finished
// standing battle is not opened again.
BattleRoom* BattleServer::roomToJoin(const std::string& battleId, int joiningUserId) {
    const auto found = rooms_.find(battleId);
    if (found != rooms_.end()) return found->second.get();
    const std::optional<StandingBattles::Battle> standing = StandingBattles::find(world_, battleId);
    // Without a standing battle the leader stays null, so the return below also guards the later
    // reads of standing. It turns away the leader as well, whose own seat the server plays.
    const PlayerRecord* leader = standing ? world_.findPlayer(standing->leaderUserId) : nullptr;
    if (leader == nullptr || leader->userId == joiningUserId) return nullptr;
    auto room = std::make_unique<BattleRoom>(world_, *this, switches_, settings_, battleId, standing->stageId);
    room->seatLeader(*leader, joiningUserId, nowMs());
    engine::log::info("sandbox: the standing battle %s of guild %d opens", battleId.c_str(), standing->teamId);
    return (rooms_[battleId] = std::move(room)).get();
}

void BattleServer::reconnect(int client, int userId) {
    attach(client, userId);
    if (const auto refusal = switches_.take(userId, BattleSwitch::Mode::Refuse)) {
        return send(userId, statusMessage("reconnect", refusal->status));
    }
    BattleRoom* room = roomOf(userId);
    if (room == nullptr) return send(userId, statusMessage("reconnect", kBattleOver));
    send(userId, engine::json::write(room->reconnectAnswer(userId, nowMs())));
}

void BattleServer::retireUnderWay(int userId) {
    // A cleared battle keeps its outcome; its last records may still be playing.
    BattleRoom* room = roomOf(userId);
    if (room != nullptr && !room->cleared()) room->retire(userId);
}

BattleRoom* BattleServer::roomOf(int userId) {
    return const_cast<BattleRoom*>(static_cast<const BattleServer*>(this)->roomOf(userId));
}

// Walks the battles in order of id and returns the first running one where the player holds a
// human seat. A seat where the same user id is played as a bot does not count.
const BattleRoom* BattleServer::roomOf(int userId) const {
    for (const auto& [id, room] : rooms_) {
        if (!room->ended() && room->hasHuman(userId)) return room.get();
    }
    return nullptr;
}

// --- What the game server asks ----------------------------------------------------------------------

std::vector<BattleLedger::OpenBattle> BattleServer::openBattles() const {
    std::vector<OpenBattle> open;
    for (const auto& [id, room] : rooms_) {
        if (room->joinRefusal() != BattleRoom::JoinRefusal::None) continue;
        const BattleState& state = room->state();
        const BattleSeat& first = state.seats.front();
        // An empty first seat is reported as user 0. The wave is 0 until the first one starts, so
        // such a battle is listed as being in wave 1.
        open.push_back(OpenBattle{id, state.stageId, first.taken ? first.userId : 0, std::max(state.wave, 1),
                                  room->humanIds()});
    }
    return open;
}

BattleLedger::Seats BattleServer::seatsOf(const std::string& battleId) const {
    const BattleRoom* room = findBattle(battleId);
    if (room == nullptr) return Seats::Unknown;
    switch (room->joinRefusal()) {
        case BattleRoom::JoinRefusal::Over: return Seats::Ended;
        case BattleRoom::JoinRefusal::Full: return Seats::Full;
        // A boss wave keeps new players out until it falls; the battle server tells them so.
        case BattleRoom::JoinRefusal::Boss:
        case BattleRoom::JoinRefusal::None: break;
    }
    return Seats::Free;
}

bool BattleServer::atBossWave(const std::string& battleId) const {
    const BattleRoom* room = findBattle(battleId);
    return room != nullptr && room->joinRefusal() == BattleRoom::JoinRefusal::Boss;
}

// 0 means that nothing was left behind: no running battle, a cleared one, or a player still
// connected. A lost connection counts only after a tick has removed it from clientOfUser_.
int BattleServer::stageLeftBy(int userId) const {
    const BattleRoom* room = roomOf(userId);
    if (room == nullptr || room->cleared() || connected(userId)) return 0;
    return room->state().stageId;
}

// --- Connections ------------------------------------------------------------------------------------

void BattleServer::attach(int client, int userId) { clientOfUser_[userId] = client; }

// Messages for a silenced or unconnected player are dropped, not kept for later. The client is
// looked up when a message is queued, so a held one still goes to that connection if the player
// attaches another before the flush.
void BattleServer::send(int userId, const std::string& text) {
    if (switches_.has(userId, BattleSwitch::Mode::Silent)) return;
    const auto found = clientOfUser_.find(userId);
    if (found == clientOfUser_.end()) return;
    if (holding_) {
        held_.emplace_back(found->second, text);
    } else {
        socket_.send(found->second, text);
    }
}

bool BattleServer::connected(int userId) const { return clientOfUser_.count(userId) > 0; }

void BattleServer::forgetClosedClients() {
    for (auto it = clientOfUser_.begin(); it != clientOfUser_.end();) {
        // With a zero timeout this only polls: -1 is taken as still open, anything else as closed.
        // erase returns the following entry, which is why the loop header has no increment.
        it = socket_.waitForClose(it->second, 0) != -1 ? clientOfUser_.erase(it) : std::next(it);
    }
}

void BattleServer::applyDrops() {
    for (const auto& [userId, client] : clientOfUser_) {
        if (switches_.take(userId, BattleSwitch::Mode::Drop)) socket_.dropClient(client);
    }
}

// Drops and the removal of closed connections come before the rooms, so that connected() is up to
// date when they advance. All rooms get the same time.
void BattleServer::tick() {
    savingBeforeSending([this] {
        applyDrops();
        forgetClosedClients();
        const long long now = nowMs();
        for (auto& [id, room] : rooms_) room->tick(now);
    });
}

}  // namespace sandbox
