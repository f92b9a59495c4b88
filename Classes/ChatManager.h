#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include <rapidjson/fwd.h>

#include "Classes/API/HomeApiAccessorDelegate.h"
#include "Classes/Activity.h"
#include "Classes/Chat.h"
#include "Classes/GuildMember.h"
#include "engine/base/Ref.h"
#include "engine/network/WebSocket.h"

namespace HomeApi {
class ChatEntry;
}

// The client of the guild chat. It asks the game server for the chat server of the player's
// guild, connects to it over WebSocket, announces the player ("entry") on every open, keeps the
// messages, activity lines and members the server sends, and sends the player's commands as JSON
// text frames. A command is written only to an open socket; otherwise it waits in the send queue,
// which is emptied one command per 0.2 s after the next open. A lost connection is retried after
// 0, 1, 3, 7 and then 15 s; the pauses start again at 0 after an open.
//
// One chat-entry request is in flight at a time, and none is sent while a socket exists, so the
// client never holds two sockets. Main thread only.
class ChatManager : public engine::network::WebSocket::Delegate,
                    public engine::Ref,
                    public HomeApiAccessorDelegate {
public:
    static constexpr float kDequeueInterval = 0.2f;
    static constexpr int kLongestPauseExponent = 4;
    // The messages and the activities kept, each newest first; the oldest go past it.
    static constexpr std::size_t kMostKeptRecords = 10000;

    static ChatManager* getInstance();
    // The client otherwise lives to the end of the process; the test harness destroys it through
    // the engine's singleton registry.
    static void destroyInstance();

    ~ChatManager() override;

    bool init();
    void connectToServer(float elapsed);
    static int getCurrentTeamId();
    void reconnect();
    // Forgets the messages, activity lines and members; the send queue and the socket stay.
    void clear();

    void onOpen(engine::network::WebSocket* ws) override;
    void onMessage(engine::network::WebSocket* ws, const engine::network::WebSocket::Data& data) override;
    void onClose(engine::network::WebSocket* ws) override;
    void onError(engine::network::WebSocket* ws, engine::network::WebSocket::ErrorCode error) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    // Routed failures (no response, 495 to 499, 503) only end the request: no retry follows.
    void requestFailed(HomeApiAccessor* accessor, int httpStatus, engine::Dictionary* body) override;

    void send(const std::string& text);
    void sendJson(const rapidjson::Document& document);
    void startDequeueMessage();
    void stopDequeueMessage();
    void dequeueMessage(float elapsed);

    int getSizeOfChats() const { return static_cast<int>(chats.size()); }
    // 0 is the newest; an empty message outside the list.
    kiv::chat::Chat getChat(int index) const;
    const std::deque<kiv::chat::Chat>& getChats() const { return chats; }
    const std::deque<kiv::chat::Activity>& getActivities() const { return activities; }
    const std::deque<kiv::chat::GuildMember>& getGuildMembers() const { return guildMembers; }
    bool hasSameMessage(const std::string& uuid) const;
    bool hasSameActivity(const std::string& uuid) const;

    bool canLoadOldMessage() const;
    void requestOldMessage();

    void entryChatServer();
    void postJoinTeamActivity();
    void postGachaActivity(int kivId);
    void postTowerLvUPActivity(int lv, const std::string& element);
    void postRaidOccurredActivity();
    void postJoinTeamByLeader(int userId);
    void postMessage(const std::string& text);
    void postRoomInvitationMessage(const std::string& text, int roomId, int stageId);
    void postUpdateStatus(int status);
    void postUpdateMood(const std::string& mood);
    void postUpdateName(const std::string& name);

    void updateMessage(const engine::Dictionary* message);
    void updateActivity(const engine::Dictionary* activity);
    void updateGuildMember(const engine::Dictionary* member);

    // The commands waiting for an open socket, oldest first.
    const std::deque<std::string>& getSendQueue() const { return sendQueue; }
    engine::network::WebSocket* getSocket() const { return socket; }

private:
    ChatManager() = default;

    // A command object with "command", "user_id" and "team_id" as its first members.
    static void startCommand(rapidjson::Document& document, const char* command);
    // A "post_team_activity" command of that activity type.
    static void startTeamActivity(rapidjson::Document& document, int type);
    static int currentAvatarKivId();
    static bool isValidStatus(int status);
    void postTeamActivity(int type);
    void dispatchEvent(const std::string& event, const engine::Dictionary* payload);
    void openSocket(const std::string& url);
    void deleteSocket();
    // The timers target the reference-counted part, which ~Ref unschedules.
    void* timerTarget() { return static_cast<engine::Ref*>(this); }

    HomeApi::ChatEntry* chatEntryRequest = nullptr;
    std::deque<kiv::chat::Chat> chats;
    std::deque<kiv::chat::Activity> activities;
    std::deque<kiv::chat::GuildMember> guildMembers;
    std::deque<std::string> sendQueue;
    engine::network::WebSocket* socket = nullptr;
    int reconnectAttempts = 0;
    std::string oldMessageMarker;
    bool entryRequestInFlight = false;
};
