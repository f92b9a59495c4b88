/*
 * Takes each HTTP request from a server thread to the main thread, where the path is looked up,
 * the gate checks the body and a handler works on the world. A path switched to fail is diverted
 * after the gate and before the ordinary handling. Whatever came of the request, the world is
 * saved before the reply leaves, and a failed save replaces the reply. The directory given from
 * outside supplies the battle host for players sent back to a battle.
 */
#include "sandbox/GameServer.h"

#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/platform/Clock.h"
#include "sandbox/EndpointSupport.h"
#include "sandbox/FailureReplies.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

using Reply = engine::testing::LoopbackHttpServer::Reply;

constexpr std::chrono::milliseconds kMainThreadTimeout{30000};
constexpr int kReconnectStatus = 498;
constexpr const char* kLoginPath = "/login";
constexpr int kWorldNotSavedStatus = 500;

Reply jsonReply(int status, const engine::Dictionary* body) { return FailureReplies::json(status, body); }

}  // namespace

GameServer::GameServer(World& world, const std::string& secret, bool tls, const std::string& rootPath)
    : world_(world), gate_(world, secret), table_(EndpointTable::standard()), rootPath_(rootPath), http_(tls) {
    for (const std::string& path : table_.paths()) {
        http_.on("POST", rootPath_ + path, [this, path](const engine::testing::LoopbackHttpServer::Request& request) {
            // The body is copied into the task, as is the path, so that the task holds no
            // reference to the request or to the loop variable.
            const std::string body = request.body;
            auto reply = mainThread_.call([this, path, body] { return answer(path, body); }, kMainThreadTimeout);
            // Without a reply from the main thread within 30 seconds the connection is dropped,
            // and the client sees a network failure.
            return reply ? *reply : FailureReplies::dropped();
        });
    }
}

GameServer::~GameServer() { stop(); }

void GameServer::stop() {
    // Closed before the server stops: request threads wait for the main thread, which is itself
    // busy here. The destructor calls stop again after an explicit one, so both steps have to bear
    // a second call.
    mainThread_.close();
    http_.stop();
}

Reply GameServer::answer(const std::string& path, const std::string& body) {
    Reply reply = handle(path, body);
    // An answer the world's file has not taken would be lost with the process.
    if (!world_.saveChanges()) return jsonReply(kWorldNotSavedStatus, EndpointSupport::status(-1));
    return reply;
}

Reply GameServer::handle(const std::string& path, const std::string& body) {
    const EndpointTable::Entry* entry = table_.find(path);
    if (entry == nullptr) return Reply{404, {}, "not found", 0, false};
    // Read once, so the gate, the player's lastPlayAt and the handler all work with the same
    // second.
    const long long now = engine::clock::nowUnixSeconds();
    const RequestGate::Verdict verdict = gate_.check(entry->signing, body, now);
    if (!verdict.accepted) {
        engine::log::warn("sandbox: %s refused (%d): %s", path.c_str(), verdict.httpStatus, verdict.reason.c_str());
        return jsonReply(verdict.httpStatus, EndpointSupport::status(-1));
    }
    // Asked after the gate, so a refused request never reaches the switch. Dropped, broken and
    // status-only replies skip the handler and leave the world unchanged by it; Slow and
    // NeedsLogin run it and keep its effects.
    if (const auto failure = switch_.take(path)) {
        switch (failure->mode) {
            case StatusSwitch::Mode::HttpStatus:
                engine::log::info("sandbox: %s answers %d as switched", path.c_str(), failure->httpStatus);
                return routedFailure(*failure);
            case StatusSwitch::Mode::Drop: return FailureReplies::dropped();
            case StatusSwitch::Mode::BrokenBody: return FailureReplies::brokenBody();
            case StatusSwitch::Mode::StatusBody: return FailureReplies::statusBody(failure->bodyStatus);
            case StatusSwitch::Mode::Slow: {
                EndpointCall call{world_, directory_, verdict.request, verdict.player, now};
                Reply reply = jsonReply(200, entry->handler(call));
                // The handler has already run; the delay holds back just the reply, so the world
                // changes at once.
                reply.delaySeconds = failure->delaySeconds;
                return reply;
            }
            case StatusSwitch::Mode::NeedsLogin: {
                EndpointCall call{world_, directory_, verdict.request, verdict.player, now};
                engine::Dictionary* answer = entry->handler(call);
                answer->set(Values::boolean(true), "needs_login");
                return jsonReply(200, answer);
            }
        }
    }
    // A player sent back to a battle gets no login answer, and lastPlayAt keeps its old value.
    if (auto reconnect = returnToBattle(path, verdict.player)) return *reconnect;
    if (verdict.player != nullptr) verdict.player->lastPlayAt = now;
    EndpointCall call{world_, directory_, verdict.request, verdict.player, now};
    return jsonReply(200, entry->handler(call));
}

Reply GameServer::routedFailure(const StatusSwitch::Failure& failure) const {
    // Status 498 needs a battle server and a stage in its body, so the map's first stage stands
    // in. Another code is repeated in the body: 503 gives HTTP 503 with a "status" of 503.
    if (failure.httpStatus == kReconnectStatus) return reconnectReply(world_.map().firstStageId());
    return jsonReply(failure.httpStatus, EndpointSupport::status(failure.httpStatus));
}

// A player who left a seat in a battle under way is sent back to it before anything else.
std::optional<Reply> GameServer::returnToBattle(const std::string& path, const PlayerRecord* player) const {
    const BattleLedger* ledger = world_.battleLedger();
    if (path != kLoginPath || player == nullptr || ledger == nullptr) return std::nullopt;
    const int stageId = ledger->stageLeftBy(player->userId);
    // Stage 0 means no seat was left. A stage the map does not know lets the login go on, since
    // reconnectReply reads the stage without a null check.
    if (stageId == 0 || world_.map().findStage(stageId) == nullptr) return std::nullopt;
    engine::log::info("sandbox: %s answers %d: player %d left a battle under way", path.c_str(), kReconnectStatus,
                      player->userId);
    return reconnectReply(stageId);
}

Reply GameServer::reconnectReply(int stageId) const {
    const AdventureMap::Stage* stage = world_.map().findStage(stageId);
    engine::Dictionary* body = EndpointSupport::status(kReconnectStatus);
    body->set(Values::text(directory_.battleHost), "server");
    body->set(Values::fill(Values::dictionary(), {{"id", Values::number(stage->id)},
                                                  {"name", Values::text(stage->name)},
                                                  {"stamina", Values::number(stage->stamina)},
                                                  {"wave_num", Values::number(stage->waveNum)},
                                                  {"difficulty", Values::number(stage->difficulty)},
                                                  {"is_hard", Values::boolean(stage->hard)}}),
              "stage");
    return jsonReply(kReconnectStatus, body);
}

}  // namespace sandbox
