#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/LoopbackWsServer.h"
#include "sandbox/BattleFrameGate.h"
#include "sandbox/BattleLedger.h"
#include "sandbox/BattleRoom.h"
#include "sandbox/BattleSwitch.h"

namespace engine {
class Dictionary;
}

namespace sandbox {

class World;

// The battle server over WebSocket on 127.0.0.1: it takes the signed requests of the battle
// protocol (a frame whose signature does not match, whose timestamp is stale or whose player is
// not the one the connection's first request bound is logged with the reason and dropped), opens
// a battle for a player's pending entry or a guild's standing battle at its first join (see
// StandingBattles), lets players join, reconnect and leave, and runs each
// battle's records and single messages (BattleRoom). The outcome of a battle goes to the world
// for the battle result. Its clock is the engine's wall clock; it advances on tick(), which the
// engine's scheduler calls every frame (a program without frames calls it itself). Frames are
// handled on the main thread. What a frame or a tick changes in the world is written to the
// world's file before the messages it sends go out. Created and destroyed on the main thread.
class BattleServer : public BattleOutbox, public BattleLedger {
public:
    BattleServer(World& world, std::string signingKey, BattleRoom::Settings settings = BattleRoom::Settings());
    ~BattleServer() override;

    // "127.0.0.1:PORT", as the battle entry answer names it.
    std::string host() const;
    engine::testing::LoopbackWsServer& socket() { return socket_; }
    BattleSwitch& switches() { return switches_; }
    BattleRoom::Settings& settings() { return settings_; }
    // The battle of that id, or null.
    const BattleRoom* findBattle(const std::string& battleId) const;
    std::size_t battleCount() const { return rooms_.size(); }

    std::vector<OpenBattle> openBattles() const override;
    Seats seatsOf(const std::string& battleId) const override;
    bool atBossWave(const std::string& battleId) const override;
    int stageLeftBy(int userId) const override;
    void retireUnderWay(int userId) override;

    void tick();
    // One text frame of a client; main thread.
    void handle(int client, const std::string& text);

    void send(int userId, const std::string& text) override;
    bool connected(int userId) const override;

private:
    struct Connection {
        int userId = 0;  // bound by the first accepted request
    };

    void handleFrame(int client, const std::string& text);
    // Holds the messages sent while `work` runs until the world has written what it changed.
    template <class Work>
    void savingBeforeSending(Work&& work);
    void route(int client, const std::string& name, const engine::Dictionary* request, int userId);
    void entry(int client, int userId, int stageId, const std::string& battleId, const std::string& via);
    void join(int client, int userId, const std::string& battleId);
    void reconnect(int client, int userId);
    void refuseEntry(int userId, int status, const std::string& via);
    BattleRoom* roomOf(int userId);
    const BattleRoom* roomOf(int userId) const;
    // The room of the battle id: an open one, or a guild's standing battle opened for the
    // joining player; null when there is neither.
    BattleRoom* roomToJoin(const std::string& battleId, int joiningUserId);
    void attach(int client, int userId);
    void forgetClosedClients();
    void applyDrops();
    static long long nowMs();

    World& world_;
    BattleFrameGate gate_;
    BattleRoom::Settings settings_;
    BattleSwitch switches_;
    std::map<std::string, std::unique_ptr<BattleRoom>> rooms_;
    std::map<int, Connection> connections_;
    std::map<int, int> clientOfUser_;
    bool holding_ = false;
    std::vector<std::pair<int, std::string>> held_;  // (client, text), in sending order
    std::shared_ptr<bool> alive_;
    engine::testing::LoopbackWsServer socket_;
};

}  // namespace sandbox
