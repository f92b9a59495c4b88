#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/testing/LoopbackHttpServer.h"
#include "sandbox/EndpointTable.h"
#include "sandbox/MainThreadCall.h"
#include "sandbox/RequestGate.h"
#include "sandbox/ServerDirectory.h"
#include "sandbox/StatusSwitch.h"

namespace sandbox {

struct PlayerRecord;
class World;

// The game server on 127.0.0.1: every endpoint path under the root path, each request checked by
// the gate and answered by its handler on the main thread, unless the status switch says the
// path is to fail. Answers are the engine's JSON text of the handler's dictionary. Created and
// destroyed on the main thread; the main thread must keep running frames (or the main-thread
// queue) while requests are in flight.
class GameServer {
public:
    GameServer(World& world, const std::string& secret, bool tls, const std::string& rootPath);
    ~GameServer();

    // "https://127.0.0.1:PORT" (or http), without the root path.
    std::string origin() const { return http_.url(); }
    unsigned short port() const { return http_.port(); }
    const std::string& rootPath() const { return rootPath_; }
    StatusSwitch& statusSwitch() { return switch_; }
    void setDirectory(const ServerDirectory& directory) { directory_ = directory; }
    void stop();
    // Every request the server has received, in order.
    std::vector<engine::testing::LoopbackHttpServer::Request> requests() { return http_.requests(); }

    // The answer to one request body for the path, once the world has written what the request
    // changed; main thread.
    engine::testing::LoopbackHttpServer::Reply answer(const std::string& path, const std::string& body);

private:
    engine::testing::LoopbackHttpServer::Reply handle(const std::string& path, const std::string& body);
    engine::testing::LoopbackHttpServer::Reply routedFailure(const StatusSwitch::Failure& failure) const;
    std::optional<engine::testing::LoopbackHttpServer::Reply> returnToBattle(const std::string& path,
                                                                           const PlayerRecord* player) const;
    // HTTP 498 naming the battle server and the stage of the battle to return to.
    engine::testing::LoopbackHttpServer::Reply reconnectReply(int stageId) const;

    World& world_;
    RequestGate gate_;
    EndpointTable table_;
    std::string rootPath_;
    ServerDirectory directory_;
    StatusSwitch switch_;
    MainThreadCall<engine::testing::LoopbackHttpServer::Reply> mainThread_;
    engine::testing::LoopbackHttpServer http_;
};

}  // namespace sandbox
