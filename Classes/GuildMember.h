#pragma once

#include <string>

namespace engine {
class Dictionary;
}

namespace kiv::chat {

// One member of the guild as the chat server lists it, with their presence and mood.
class GuildMember {
public:
    static constexpr int kStatusOnline = 1;
    static constexpr int kStatusBusy = 2;
    static constexpr int kStatusAway = 3;

    int id = 0;
    std::string name;
    int status = 0;
    int avatarKivId = 0;
    std::string mood;

    static GuildMember fromMemberObject(const engine::Dictionary* member);
};

}  // namespace kiv::chat
