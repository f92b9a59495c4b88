#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/testing/LoopbackWsServer.h"
#include "sandbox/World.h"

namespace sandbox {

// The frames a server sends while it works on a frame or a tick, held back until the world's
// file has taken what the work changed: nobody hears of a change a killed sandbox would lose.
// Main thread only.
class HeldFrames {
public:
    explicit HeldFrames(engine::testing::LoopbackWsServer& socket) : socket_(socket) {}

    template <class Work>
    void whileHolding(World& world, Work&& work) {
        holding_ = true;
        work();
        holding_ = false;
        // A live server cannot wait for the disk: a failed write is logged and tried again by the next.
        world.saveChanges();
        std::vector<std::pair<int, std::string>> held;
        held.swap(held_);
        for (const auto& [client, text] : held) socket_.send(client, text);
    }

    // Held while work is under way, else sent at once.
    void send(int client, const std::string& text) {
        if (holding_) {
            held_.emplace_back(client, text);
        } else {
            socket_.send(client, text);
        }
    }

private:
    engine::testing::LoopbackWsServer& socket_;
    bool holding_ = false;
    std::vector<std::pair<int, std::string>> held_;  // (client, text), in sending order
};

}  // namespace sandbox
