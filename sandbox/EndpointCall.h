#pragma once

#include <string>

namespace engine {
class Dictionary;
}  // namespace engine

namespace sandbox {

struct PlayerRecord;
class World;
struct ServerDirectory;

// One request that passed the envelope checks, as an endpoint handler sees it: the decoded
// request fields, the player that signed it (null for the secret-only paths) and the server's
// time.
struct EndpointCall {
    World& world;
    const ServerDirectory& servers;
    engine::Dictionary* request;
    PlayerRecord* player;
    long long now;
};

}  // namespace sandbox
