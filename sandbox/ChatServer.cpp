/*
 * Keeps a chat room per guild in memory and serves it to WebSocket clients. A frame moves from the
 * socket to the main thread and into handle, which ties the connection to a player through its
 * ticket, checks the sender and passes the command to the method that changes the room. Changes go
 * out through broadcast to the guild's entered connections, while history goes through sendEvent
 * to the asking client alone. A connection must send "entry" before its other commands count.
 * bindings_ belongs to connections and rooms_ to guilds, so cutting a connection loses no history.
 */
#include "sandbox/ChatServer.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/json/Json.h"
#include "engine/platform/Clock.h"
#include "sandbox/AdventureMap.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

// The chat type whose messages carry a room id and a stage; plain posts use 1.
constexpr int kInvitation = 2;
// Shown for a guild member who has no stored presence yet.
constexpr int kAway = 3;
// Applies per guild, to messages and to activities separately.
constexpr std::size_t kStoredMessages = 500;
constexpr std::size_t kLongestBody = 140;
constexpr std::size_t kLongestMood = 30;

// Counts UTF-8 characters by skipping continuation bytes, which have the top bits 10. "é" is C3
// A9: C3 counts, A9 does not, so the result is 1 and the limits treat accented text like plain
// text.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Keeps a client's status within 1 to 3: 3 stays 3, while 0 or 4 becomes 1.
int statusOrOnline(int status) { return status >= 1 && status <= 3 ? status : 1; }

}  // namespace

ChatServer::ChatServer(World& world) : world_(world), alive_(std::make_shared<bool>(true)), socket_(false) {
    seedMessages();
    // The queued task holds its own share of the flag, so it can still read it after this object
    // is gone. It must test the flag before touching any member. Tasks and destructor both run on
    // the main thread, so the flag cannot change between the test and the call.
    std::shared_ptr<bool> alive = alive_;
    socket_.onMessage([this, alive](int client, const std::string& text) {
        engine::runOnMainThread([this, alive, client, text] {
            if (*alive) handle(client, text);
        });
    });
}

ChatServer::~ChatServer() {
    *alive_ = false;
    // Message has no destructor that releases its stage, so the references held by the stored
    // messages are given back here.
    for (auto& [teamId, room] : rooms_) {
        for (Message& message : room.messages) {
            if (message.stage != nullptr) message.stage->release();
        }
    }
}

void ChatServer::seedMessages() {
    const long long now = engine::clock::nowUnixSeconds();
    for (const GuildRecord* guild : world_.guilds()) {
        for (const GuildRecord::ChatLine& line : guild->seededChat) {
            const PlayerRecord* player = world_.findPlayer(line.userId);
            // A line whose author is unknown is left out, since name and avatar are copied from
            // the player record.
            if (player == nullptr) continue;
            Message message;
            message.uuid = world_.newUuid();
            message.userId = player->userId;
            message.userName = player->name;
            message.leaderKivId = player->avatarKivId;
            message.body = line.body;
            // Seeded ages are relative to the start: with now at 1000, a line from 60 seconds ago
            // is stamped 940.
            message.timestamp = now - line.secondsAgo;
            // A room id other than 0 is what makes a seeded line an invitation; a plain line keeps
            // chat type 1 and a null stage.
            if (line.roomId != 0) {
                message.chatType = kInvitation;
                message.roomId = line.roomId;
                message.stage = seededStage(line.stageId);
            }
            rooms_[guild->teamId].messages.push_back(message);
        }
    }
}

// Builds the same six fields that postMessage copies from a live invitation, so messageObject can
// send either. An unknown stage still gives a full object, with zeros, empty names and false,
// never null. The caller takes over the reference and must see that it is released.
engine::Dictionary* ChatServer::seededStage(int stageId) const {
    const AdventureMap::Stage* stage = world_.map().findStage(stageId);
    const AdventureMap::Area* area = world_.map().findAreaOfStage(stageId);
    engine::Dictionary* kept = Values::fill(
        Values::dictionary(), {{"id", Values::number(stageId)},
                               {"stamina", Values::number(stage != nullptr ? stage->stamina : 0)},
                               {"difficulty", Values::number(stage != nullptr ? stage->difficulty : 0)},
                               {"name", Values::text(stage != nullptr ? stage->name : "")},
                               {"area_name", Values::text(area != nullptr ? area->name : "")},
                               {"is_hard", Values::boolean(stage != nullptr && stage->hard)}});
    kept->retain();
    return kept;
}

std::string ChatServer::host() const { return "127.0.0.1:" + std::to_string(socket_.port()); }

std::size_t ChatServer::messageCount(int teamId) const {
    auto found = rooms_.find(teamId);
    return found == rooms_.end() ? 0 : found->second.messages.size();
}

std::size_t ChatServer::activityCount(int teamId) const {
    auto found = rooms_.find(teamId);
    return found == rooms_.end() ? 0 : found->second.activities.size();
}

void ChatServer::handle(int client, const std::string& text) {
    // This test comes first, so during the cut period no ticket is redeemed and no room changes.
    if (isDown()) {
        // Cut before anything it sent is read.
        cut(client);
        return;
    }
    const engine::Dictionary* command = engine::json::parseDictionary(text);
    // An unparsable frame is dropped before the ticket is looked at, so it does not use the ticket
    // up.
    if (command == nullptr) return;
    Binding* bound = ticketBinding(client);
    if (bound == nullptr) return;
    const std::string name = command->stringValue("command");
    // The ids in the frame are only compared with the ticket's. Everything later works from the
    // binding, so a frame cannot choose whose name it posts under.
    const bool sameSender = command->intValue("user_id") == bound->userId && command->intValue("team_id") == bound->teamId;
    // Entry is handled ahead of the entered check below because it is the command that sets that
    // flag.
    if (name == "entry") {
        if (sameSender) entry(client, command);
        return;
    }
    // A copy, so the handlers below do not depend on the map entry staying in place.
    const Binding sender = *bound;
    // Membership is looked up again for each command, since a player may leave the guild while
    // connected. It also guarantees that the sender's record exists, which postMessage,
    // activityText and postActivity rely on when they use it without a null check.
    if (!sender.entered || !sameSender || !stillMember(sender)) {
        engine::log::warn("sandbox: chat command %s ignored for a connection of another player", name.c_str());
        return;
    }
    if (!withinLimits(name, command)) {
        engine::log::warn("sandbox: chat command %s dropped: its text is empty or too long", name.c_str());
        return;
    }
    if (name == "post_message") {
        // The mission's progress is written before the message goes out.
        if (PlayerRecord* player = world_.findPlayer(sender.userId)) world_.progressMissions(*player, "chat", 1);
        world_.saveChanges();
        postMessage(sender, command, 1);
    } else if (name == "post_room_invitation") {
        postMessage(sender, command, kInvitation);
    } else if (name == "post_team_activity" || name == "join_team_by_leader") {
        // An empty text means the activity is unknown or not allowed, and then nothing is stored
        // or sent.
        const std::string body = activityText(sender, command);
        if (!body.empty()) postActivity(sender, body);
    } else if (name == "get_old_messages") {
        sendOldMessages(client, sender, command);
    } else if (name == "update_status" || name == "update_mood" || name == "update_name") {
        updatePresence(sender, command);
    }
}

bool ChatServer::withinLimits(const std::string& name, const engine::Dictionary* command) {
    if (name == "post_message") {
        const std::size_t length = characterCount(command->stringValue("body"));
        // 140 characters pass and 141 do not; an empty body is refused, whereas an empty mood is
        // accepted below.
        return length > 0 && length <= kLongestBody;
    }
    if (name == "update_mood") return characterCount(command->stringValue("mood")) <= kLongestMood;
    return true;
}

// --- Switches -----------------------------------------------------------------------------------

void ChatServer::cut(int client) {
    // Forgetting the binding means the client number has to present a ticket again before it can
    // speak.
    bindings_.erase(client);
    socket_.dropClient(client);
}

void ChatServer::dropEveryConnection() {
    // Clients without a binding are covered too, as erasing an absent key does nothing.
    for (int client = 0; client < socket_.clientCount(); ++client) cut(client);
}

void ChatServer::cutNewConnectionsFor(double seconds) {
    dropEveryConnection();
    // Multiplying before the cast keeps fractions of a second: 0.25 becomes 250 ms, not 0.
    downUntilMs_ = engine::clock::nowUnixMs() + static_cast<std::int64_t>(seconds * 1000);
}

void ChatServer::serveNormally() { downUntilMs_ = 0; }

// Zero stands for no cut period. A period that has run out also reads as normal service, so
// serveNormally is needed only to end one early.
bool ChatServer::isDown() const { return downUntilMs_ != 0 && engine::clock::nowUnixMs() < downUntilMs_; }

// The test for team 0 keeps a player without a guild from matching a binding that also holds 0.
bool ChatServer::stillMember(const Binding& binding) const {
    const PlayerRecord* player = world_.findPlayer(binding.userId);
    return player != nullptr && player->teamId == binding.teamId && binding.teamId != 0;
}

// A ticket is redeemed once and the result kept under the client number, so later frames are
// answered from the map. The returned pointer stays valid until cut erases the entry.
ChatServer::Binding* ChatServer::ticketBinding(int client) {
    auto bound = bindings_.find(client);
    if (bound != bindings_.end()) return &bound->second;
    const std::string path = socket_.requestPath(client);
    const std::string lead = kTicketPath;
    Binding binding;
    // The prefix is compared first, so substr never starts beyond the end of a short path.
    // "/t/abc" hands "abc" to redeemChatTicket, which fills in both ids of the binding.
    if (path.compare(0, lead.size(), lead) != 0 ||
        !world_.redeemChatTicket(path.substr(lead.size()), binding.userId, binding.teamId)) {
        engine::log::warn("sandbox: chat connection without a valid ticket cut");
        socket_.dropClient(client);
        return nullptr;
    }
    return &bindings_.emplace(client, binding).first->second;
}

// Answers with recent messages, recent activities and the member list, in that order, and then
// tells the guild. Calling it again on the same connection sends all of it again.
void ChatServer::entry(int client, const engine::Dictionary* command) {
    Binding& bound = bindings_.at(client);
    if (!stillMember(bound)) {
        engine::log::warn("sandbox: chat entry refused");
        return;
    }
    // Set before the broadcast at the end, so the newcomer receives its own update_member as well.
    bound.entered = true;
    const Binding binding = bound;
    Room& room = rooms_[binding.teamId];
    Presence& presence = room.presence[binding.userId];
    // Stored before the member list is built, so that list already shows the newcomer's new status
    // and avatar.
    presence.status = statusOrOnline(command->intValue("status"));
    presence.avatarKivId = command->intValue("avatar_kiv_id");

    engine::Array* messages = Values::array();
    // Picks the newest page: with 50 messages it starts at index 30 and sends 30 to 49, oldest
    // first. With 20 or fewer it starts at 0, which also avoids wrapping below zero in the
    // unsigned subtraction.
    const std::size_t first = room.messages.size() > kHistoryPage ? room.messages.size() - kHistoryPage : 0;
    for (std::size_t i = first; i < room.messages.size(); ++i) messages->add(messageObject(room.messages[i]));
    sendEvent(client, "get_messages", "messages", messages);
    engine::Array* activities = Values::array();
    const std::size_t firstActivity = room.activities.size() > kHistoryPage ? room.activities.size() - kHistoryPage : 0;
    for (std::size_t i = firstActivity; i < room.activities.size(); ++i) {
        activities->add(activityObject(room.activities[i]));
    }
    sendEvent(client, "get_team_activities", "activities", activities);
    engine::Array* members = Values::array();
    if (const GuildRecord* guild = world_.findGuild(binding.teamId)) {
        for (int userId : guild->memberIds) members->add(memberObject(binding.teamId, userId));
    }
    sendEvent(client, "get_members", "members", members);
    broadcast(binding.teamId, "update_member", "member", memberObject(binding.teamId, binding.userId));
}

void ChatServer::postMessage(const Binding& sender, const engine::Dictionary* command, int chatType) {
    const PlayerRecord* player = world_.findPlayer(sender.userId);
    Message message;
    message.uuid = world_.newUuid();
    message.userId = sender.userId;
    // Name and avatar are copied into the message, so later changes to the player do not alter
    // what was already said.
    message.userName = player->name;
    message.leaderKivId = player->avatarKivId;
    message.body = command->stringValue("body");
    message.timestamp = engine::clock::nowUnixSeconds();
    message.chatType = chatType;
    if (chatType == kInvitation) {
        message.roomId = command->intValue("room_id");
        const engine::Dictionary* stage = command->getDictionary("stage");
        engine::Dictionary* kept = Values::dictionary();
        // Only the named fields are copied, and an invitation without a stage gets zeros and empty
        // text, so the stored stage is never null.
        for (const char* key : {"id", "stamina", "difficulty"}) kept->set(Values::number(stage ? stage->intValue(key) : 0), key);
        kept->set(Values::text(stage ? stage->stringValue("name") : ""), "name");
        kept->set(Values::text(stage ? stage->stringValue("area_name") : ""), "area_name");
        kept->set(Values::boolean(stage ? stage->boolValue("is_hard") : false), "is_hard");
        // Keeps the stage alive as long as its message is stored. Copying Message copies the bare
        // pointer, so this one reference passes to the entry in the deque.
        kept->retain();
        message.stage = kept;
    }
    Room& room = rooms_[sender.teamId];
    room.messages.push_back(message);
    // The 501st message pushes out the oldest. Its stage has to be released before pop_front,
    // which would discard the last pointer to it.
    if (room.messages.size() > kStoredMessages) {
        if (room.messages.front().stage != nullptr) room.messages.front().stage->release();
        room.messages.pop_front();
    }
    engine::Array* messages = Values::array();
    messages->add(messageObject(room.messages.back()));
    broadcast(sender.teamId, "get_messages", "messages", messages);
}

std::string ChatServer::activityText(const Binding& sender, const engine::Dictionary* command) const {
    const PlayerRecord* player = world_.findPlayer(sender.userId);
    if (command->stringValue("command") == "join_team_by_leader") {
        const GuildRecord* guild = world_.findGuild(sender.teamId);
        const PlayerRecord* joined = world_.findPlayer(command->intValue("join_user_id"));
        // Only the guild's leader can announce a welcome, and only for a player whose record
        // already names this guild.
        if (guild == nullptr || guild->leaderUserId != sender.userId || joined == nullptr ||
            joined->teamId != sender.teamId) {
            return "";
        }
        return player->name + " welcomed " + joined->name + " to the guild.";
    }
    // The sentence is composed here from the type and a few fields: type 3 with element "fire" and
    // lv 7, sent by Ana, gives "Ana raised the fire crystal to level 7."
    switch (command->intValue("type")) {
        case 1: return player->name + " joined the guild.";
        case 2: return player->name + " drew " + command->stringValue("kiv_name") + ".";
        case 3:
            return player->name + " raised the " + command->stringValue("element") + " crystal to level " +
                   std::to_string(command->intValue("lv")) + ".";
        case 4: return player->name + " found a raid boss.";
        default: return "";
    }
}

void ChatServer::postActivity(const Binding& sender, const std::string& body) {
    const PlayerRecord* player = world_.findPlayer(sender.userId);
    Activity activity{world_.newUuid(), body, sender.userId, player->name, player->avatarKivId,
                      engine::clock::nowUnixSeconds()};
    Room& room = rooms_[sender.teamId];
    room.activities.push_back(activity);
    // Activities hold no retained objects, so the oldest can simply be dropped.
    if (room.activities.size() > kStoredMessages) room.activities.pop_front();
    engine::Array* activities = Values::array();
    activities->add(activityObject(activity));
    broadcast(sender.teamId, "get_team_activities", "activities", activities);
}

void ChatServer::sendOldMessages(int client, const Binding& sender, const engine::Dictionary* command) {
    const long long before = command->intValue("last_timestamp");
    const Room& room = rooms_[sender.teamId];
    std::vector<const Message*> older;
    for (const Message& message : room.messages) {
        // Strictly older: with stamps 10, 20 and 30 and a last_timestamp of 30, the messages at 10
        // and 20 qualify. The pointers hold because the room does not change during this call.
        if (message.timestamp < before) older.push_back(&message);
    }
    // The page is the part closest to last_timestamp, so a client walks back through history by
    // asking again with the oldest stamp it got.
    const std::size_t first = older.size() > kHistoryPage ? older.size() - kHistoryPage : 0;
    engine::Array* messages = Values::array();
    for (std::size_t i = first; i < older.size(); ++i) messages->add(messageObject(*older[i]));
    sendEvent(client, "get_messages", "messages", messages);
}

void ChatServer::updatePresence(const Binding& sender, const engine::Dictionary* command) {
    Presence& presence = rooms_[sender.teamId].presence[sender.userId];
    const std::string name = command->stringValue("command");
    if (name == "update_status") {
        presence.status = statusOrOnline(command->intValue("status"));
        // A status change that names no avatar keeps the previous one.
        if (command->has("avatar_kiv_id")) presence.avatarKivId = command->intValue("avatar_kiv_id");
    } else if (name == "update_mood") {
        presence.mood = command->stringValue("mood");
    }
    // "update_name" stores nothing here; the broadcast alone carries the name, which memberObject
    // reads from the player record.
    broadcast(sender.teamId, "update_member", "member", memberObject(sender.teamId, sender.userId));
}

engine::Dictionary* ChatServer::messageObject(const Message& message) const {
    engine::Dictionary* object = Values::fill(Values::dictionary(),
                                              {{"uuid", Values::text(message.uuid)},
                                               {"body", Values::text(message.body)},
                                               {"user_id", Values::number(message.userId)},
                                               {"leader_kiv_id", Values::number(message.leaderKivId)},
                                               {"timestamp", Values::number(static_cast<double>(message.timestamp))},
                                               {"user_name", Values::text(message.userName)},
                                               {"chat_type", Values::number(message.chatType)}});
    // The stage is shared with the stored message, not copied, so the room object must not be used
    // to change it.
    if (message.chatType == kInvitation && message.stage != nullptr) {
        object->set(Values::fill(Values::dictionary(), {{"id", Values::number(message.roomId)}, {"stage", message.stage}}),
                    "room");
    }
    return object;
}

engine::Dictionary* ChatServer::activityObject(const Activity& activity) const {
    return Values::fill(Values::dictionary(), {{"uuid", Values::text(activity.uuid)},
                                               {"body", Values::text(activity.body)},
                                               {"user_id", Values::number(activity.userId)},
                                               {"avatar_kiv_id", Values::number(activity.avatarKivId)},
                                               {"timestamp", Values::number(static_cast<double>(activity.timestamp))},
                                               {"user_name", Values::text(activity.userName)}});
}

engine::Dictionary* ChatServer::memberObject(int teamId, int userId) const {
    const PlayerRecord* player = world_.findPlayer(userId);
    // The fallback for a member who has not entered since the server started: away, no mood, and
    // the avatar of the player record. A stored presence replaces all three together.
    Presence presence{kAway, "", player != nullptr ? player->avatarKivId : 0};
    auto room = rooms_.find(teamId);
    if (room != rooms_.end()) {
        auto found = room->second.presence.find(userId);
        if (found != room->second.presence.end()) presence = found->second;
    }
    return Values::fill(Values::dictionary(), {{"mood", Values::text(presence.mood)},
                                               {"id", Values::number(userId)},
                                               {"avatar_kiv_id", Values::number(presence.avatarKivId)},
                                               {"name", Values::text(player != nullptr ? player->name : "")},
                                               {"status", Values::number(presence.status)}});
}

void ChatServer::sendEvent(int client, const std::string& event, const char* key, engine::Ref* payload) {
    engine::Dictionary* frame = Values::fill(Values::dictionary(), {{"event", Values::text(event)}, {key, payload}});
    socket_.send(client, engine::json::write(frame));
}

void ChatServer::broadcast(int teamId, const std::string& event, const char* key, engine::Ref* payload) {
    engine::Dictionary* frame = Values::fill(Values::dictionary(), {{"event", Values::text(event)}, {key, payload}});
    // Written once and sent as the same text to every receiver.
    const std::string text = engine::json::write(frame);
    for (const auto& [client, binding] : bindings_) {
        // Bindings of players who have since left the guild may still be in the map, so membership
        // is checked again before each send.
        if (binding.entered && binding.teamId == teamId && stillMember(binding)) socket_.send(client, text);
    }
}

}  // namespace sandbox
