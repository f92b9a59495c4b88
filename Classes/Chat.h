#pragma once

#include <cstdint>
#include <string>

#include "Classes/DungeonStage.h"

namespace engine {
class Dictionary;
}

namespace kiv::chat {

// One message of the guild chat, as the chat server sends it. Copied and moved by value.
class Chat {
public:
    static constexpr int kTypeText = 1;
    static constexpr int kTypeRoomInvitation = 2;

    int userId = 0;
    std::string userName;
    // The master id of the poster's leader unit.
    int leaderKivId = 0;
    std::string body;
    std::int64_t timestamp = 0;
    std::string uuid;
    int roomId = 0;
    // Of a room invitation: id, name, area name, stamina, difficulty and hard flag; the rest keeps
    // the stage's defaults.
    Dungeon::Stage stage;
    int chatType = kTypeText;

    // A message object of the server. It is a room invitation only when its "chat_type" is 2 and
    // its "room" holds a "stage" object; otherwise it is a text message.
    static Chat fromMessageObject(const engine::Dictionary* message);
};

}  // namespace kiv::chat
