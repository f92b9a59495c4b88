#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/testing/LoopbackWsServer.h"

namespace engine {
class Array;
class Dictionary;
class Ref;
}  // namespace engine

namespace sandbox {

class World;

// The guild chat server over WebSocket on 127.0.0.1: the commands of the chat protocol per
// guild, answered with the events "get_messages", "get_team_activities", "get_members" and
// "update_member". A connection speaks for the player and guild of the one-use ticket its path
// names (the chat-entry answer hands it out), and only once its "entry" names that player and
// guild; an entry naming anyone else, commands that name another player or guild, and those of a
// player who has left are ignored. Frames are handled on the main thread. Created and destroyed
// on the main thread.
class ChatServer {
public:
    static constexpr std::size_t kHistoryPage = 20;
    // What leads a ticket in a connection's path.
    static constexpr const char* kTicketPath = "/t/";

    explicit ChatServer(World& world);
    ~ChatServer();

    // "127.0.0.1:PORT", as the chat-entry answer names it.
    std::string host() const;
    unsigned short port() const { return socket_.port(); }
    engine::testing::LoopbackWsServer& socket() { return socket_; }
    // The messages stored for a guild, oldest first.
    std::size_t messageCount(int teamId) const;
    // The activities stored for a guild.
    std::size_t activityCount(int teamId) const;

    // One text frame of a client; main thread.
    void handle(int client, const std::string& text);

    // The switches: every connection cut without a close frame; the same, then for that many
    // seconds every connection cut at its first frame, before it is read; normal again.
    void dropEveryConnection();
    void cutNewConnectionsFor(double seconds);
    void serveNormally();

private:
    struct Message {
        std::string uuid;
        int userId = 0;
        std::string userName;
        int leaderKivId = 0;
        std::string body;
        long long timestamp = 0;
        int chatType = 1;
        int roomId = 0;
        engine::Dictionary* stage = nullptr;  // retained, for room invitations
    };
    struct Activity {
        std::string uuid;
        std::string body;
        int userId = 0;
        std::string userName;
        int avatarKivId = 0;
        long long timestamp = 0;
    };
    struct Presence {
        int status = 1;
        std::string mood;
        int avatarKivId = 0;
    };
    struct Room {
        std::deque<Message> messages;
        std::deque<Activity> activities;
        std::map<int, Presence> presence;
    };
    struct Binding {
        int userId = 0;
        int teamId = 0;
        bool entered = false;
    };

    // The messages the guilds' chats hold from the start.
    void seedMessages();
    // A retained stage object of a room invitation.
    engine::Dictionary* seededStage(int stageId) const;
    // A message body must hold 1 to 140 characters, a mood at most 30.
    static bool withinLimits(const std::string& name, const engine::Dictionary* command);
    void cut(int client);
    // The binding of the client's ticket, taken at its first frame; null without a valid one.
    Binding* ticketBinding(int client);
    bool isDown() const;
    void entry(int client, const engine::Dictionary* command);
    void postMessage(const Binding& sender, const engine::Dictionary* command, int chatType);
    void postActivity(const Binding& sender, const std::string& body);
    void sendOldMessages(int client, const Binding& sender, const engine::Dictionary* command);
    void updatePresence(const Binding& sender, const engine::Dictionary* command);
    std::string activityText(const Binding& sender, const engine::Dictionary* command) const;

    engine::Dictionary* messageObject(const Message& message) const;
    engine::Dictionary* activityObject(const Activity& activity) const;
    engine::Dictionary* memberObject(int teamId, int userId) const;
    void sendEvent(int client, const std::string& event, const char* key, engine::Ref* payload);
    void broadcast(int teamId, const std::string& event, const char* key, engine::Ref* payload);
    bool stillMember(const Binding& binding) const;

    World& world_;
    std::map<int, Room> rooms_;
    std::map<int, Binding> bindings_;
    std::int64_t downUntilMs_ = 0;
    std::shared_ptr<bool> alive_;
    engine::testing::LoopbackWsServer socket_;
};

}  // namespace sandbox
