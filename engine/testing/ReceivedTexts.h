#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/testing/LoopbackWsServer.h"

namespace engine::testing {

// Everything a loopback WebSocket server has received, client by client, for a test that looks
// at it more than once: the server hands each text over only once.
class ReceivedTexts {
public:
    explicit ReceivedTexts(LoopbackWsServer& server) : server_(server) {}

    // Every text from that client so far, in order.
    const std::vector<std::string>& of(int client);

private:
    LoopbackWsServer& server_;
    std::map<int, std::vector<std::string>> texts_;
};

}  // namespace engine::testing
