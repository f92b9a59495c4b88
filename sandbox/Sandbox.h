#pragma once

#include <memory>
#include <string>

#include "sandbox/AssetServer.h"
#include "sandbox/BattleServer.h"
#include "sandbox/ChatServer.h"
#include "sandbox/GameServer.h"
#include "sandbox/RoomServer.h"
#include "sandbox/ServerDirectory.h"
#include "sandbox/World.h"
#include "sandbox/WorldStore.h"

namespace sandbox {

// The whole sandbox: the world and its game, asset, chat, battle and room servers on loopback, each on
// a free port. Created and destroyed on the main thread, which must keep running the engine's frames
// (or at least its main-thread queue) while clients talk to it.
class Sandbox {
public:
    struct Options {
        // The game server's signing secret; the client's build setting, handed in by the caller.
        std::string secret;
        // The battle messages are signed with this prefix followed by the secret; the client's
        // build setting too.
        std::string battleKeyPrefix;
        // The tree served under "assets/".
        std::string resourcesDirectory;
        // The game server's root path and scheme, as the client's environment expects them.
        std::string rootPath = "/v2.0";
        bool secure = true;
        int assetVersion = 1;
        unsigned long long seed = 1;
        // The SQLite file the world is kept in, seeded when new; empty: the world lives in
        // memory only.
        std::string worldFile;
    };

    // Throws WorldStore::Failure when the world file cannot be used.
    explicit Sandbox(const Options& options);

    World& world() { return world_; }
    GameServer& game() { return game_; }
    AssetServer& assets() { return assets_; }
    ChatServer& chat() { return chat_; }
    BattleServer& battle() { return battle_; }
    RoomServer& room() { return room_; }
    StatusSwitch& statusSwitch() { return game_.statusSwitch(); }
    const ServerDirectory& directory() const { return directory_; }
    // "127.0.0.1:PORT" of the game server, the host name the client's settings take.
    std::string gameHost() const;

private:
    std::unique_ptr<WorldStore> store_;
    World world_;
    GameServer game_;
    AssetServer assets_;
    ChatServer chat_;
    BattleServer battle_;
    RoomServer room_;
    ServerDirectory directory_;
};

}  // namespace sandbox
