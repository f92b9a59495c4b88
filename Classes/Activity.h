#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Dictionary;
}

namespace kiv::chat {

// One line of the guild's activity feed (a member joined, drew a unit, raised the tower, met a
// raid boss), as the chat server sends it.
class Activity {
public:
    std::string body;
    int userId = 0;
    std::string userName;
    int avatarKivId = 0;
    std::int64_t timestamp = 0;
    std::string uuid;

    static Activity fromActivityObject(const engine::Dictionary* activity);
};

}  // namespace kiv::chat
