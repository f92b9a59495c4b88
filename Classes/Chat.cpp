/*
 * Turns a server message object into a Chat value. The common fields are read first and the
 * message is taken as text; it is upgraded to a room invitation only after the room and its stage
 * have been found.
 */
#include "Classes/Chat.h"

#include "engine/base/Dictionary.h"

namespace kiv::chat {

namespace {

// The stage object must not be null; fromMessageObject checks that before calling.
Dungeon::Stage invitedStage(const engine::Dictionary* stageObject) {
    Dungeon::Stage stage;
    stage.id = stageObject->intValue("id");
    stage.name = stageObject->stringValue("name");
    stage.areaName = stageObject->stringValue("area_name");
    stage.isHard = stageObject->boolValue("is_hard");
    stage.stamina = stageObject->intValue("stamina");
    stage.difficulty = stageObject->intValue("difficulty");
    return stage;
}

}  // namespace

Chat Chat::fromMessageObject(const engine::Dictionary* message) {
    Chat chat;
    chat.body = message->stringValue("body");
    chat.userId = message->intValue("user_id");
    chat.leaderKivId = message->intValue("leader_kiv_id");
    chat.timestamp = message->intValue("timestamp");
    chat.uuid = message->stringValue("uuid");
    chat.userName = message->stringValue("user_name");
    // Set before the early returns below, so an invitation with an incomplete room still comes out
    // as a text with its body, while roomId stays 0 and stage keeps its defaults.
    chat.chatType = kTypeText;

    const engine::Dictionary* room = message->getDictionary("room");
    if (room == nullptr || message->intValue("chat_type") != kTypeRoomInvitation) return chat;
    const engine::Dictionary* stage = room->getDictionary("stage");
    if (stage == nullptr) return chat;
    chat.chatType = kTypeRoomInvitation;
    chat.roomId = room->intValue("id");
    chat.stage = invitedStage(stage);
    return chat;
}

}  // namespace kiv::chat
