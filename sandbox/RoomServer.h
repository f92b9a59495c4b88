#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/LoopbackWsServer.h"
#include "sandbox/HeldFrames.h"
#include "sandbox/RoomSwitch.h"

namespace engine {
class Dictionary;
}

namespace sandbox {

class World;
struct RoomRecord;

// The party-room server over WebSocket on 127.0.0.1. A connection speaks for the player its
// "join" names, who must be admitted to the room (World::admittedToRoom); a later frame that
// names another player is ignored and logged. The room's creator (a raid room's first member)
// hosts it; members change decks and declare ready, and the host's "ready" starts the battle of
// the room's stage on the battle server for every member at once ("go"). A host who leaves a
// waiting room dissolves it; a guest who leaves is removed. Frames are handled on the main
// thread; what a frame changes in the world is written before its answers go out. Its switches
// are set from any thread. Created and destroyed on the main thread.
class RoomServer {
public:
    static constexpr int kMaxMembers = 4;

    RoomServer(World& world, std::string battleHost);
    ~RoomServer();

    // "127.0.0.1:PORT", as the room answers name it.
    std::string host() const;
    engine::testing::LoopbackWsServer& socket() { return socket_; }
    RoomSwitch& switches() { return switches_; }
    // The user ids in the room now, host first; empty for a room nobody is in.
    std::vector<int> membersOf(int roomId) const;

    // Drops and dissolves that the switches ask for, and the members whose connection ended;
    // the engine's scheduler calls it every frame.
    void tick();
    // One text frame of a client; main thread.
    void handle(int client, const std::string& text);

private:
    static constexpr int kWaiting = 1;
    static constexpr int kInBattle = 2;

    struct Member {
        int userId = 0;
        int status = 0;  // 0 preparing, 1 ready, 2 in battle
    };
    struct LiveRoom {
        std::vector<Member> members;  // host first
        int status = kWaiting;
        std::set<int> leftBattle;  // who left the room's battle: never back in
    };
    struct Connection {
        int userId = 0;
        int roomId = 0;  // 0 once the connection has no room
    };

    void handleFrame(int client, const std::string& text);
    void join(int client, int userId, int roomId);
    int joinRefusal(int userId, int roomId, const LiveRoom& room);
    void changeDeck(const Connection& connection, const engine::Dictionary* command);
    void ready(const Connection& connection);
    void start(int roomId, LiveRoom& room);
    void leave(const Connection& connection);
    void dissolve(int roomId);
    // The member's pending entry into the room's battle, its stamina spent.
    void enterBattle(int userId, const RoomRecord& record);
    void sendGo(int userId, int roomId, bool started);

    engine::Dictionary* roomObject(int roomId) const;
    engine::Dictionary* memberObject(const Member& member) const;
    void sendEvent(int userId, const std::string& event, int status, int roomId);
    void broadcastUpdate(int roomId, int exceptUserId);
    void send(int userId, const std::string& text);
    void sendBroken(int userId);

    void applyDrops();
    void applyDissolves();
    void forgetClosedClients();
    int clientOf(int userId) const;

    World& world_;
    std::string battleHost_;
    RoomSwitch switches_;
    std::map<int, LiveRoom> rooms_;
    std::map<int, Connection> connections_;  // by client
    // Cut by the drop switch: they hear nothing more, even before their close is seen.
    std::set<int> droppedClients_;
    std::shared_ptr<bool> alive_;
    engine::testing::LoopbackWsServer socket_;
    HeldFrames held_{socket_};
};

}  // namespace sandbox
