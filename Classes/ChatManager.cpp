/*
 * Runs the chat connection and keeps what arrives over it. connectToServer asks for the chat
 * server, requestCompleted opens the socket, and onOpen announces the player and starts emptying
 * the send queue; onClose drops the socket and goes through reconnect back to connectToServer.
 * Outgoing commands are built by the post methods on top of startCommand and pass through sendJson
 * to send, which writes or queues them. Incoming frames go from onMessage through dispatchEvent to
 * the update methods, which fill the lists. The socket pointer and entryRequestInFlight decide
 * whether a new connection may begin.
 */
#include "Classes/ChatManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Classes/API/ChatEntry.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/DataManager.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/FrameLog.h"
#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/json/Json.h"

namespace {

constexpr const char* kRegistryName = "ChatManager";
// The two timers share one target and differ by key, so stopping the queue timer leaves a pending
// reconnection alone.
constexpr const char* kReconnectKey = "ChatManager::connectToServer";
constexpr const char* kDequeueKey = "ChatManager::dequeueMessage";

// These values are sent to the server as "type", so renumbering them changes the meaning of the
// commands.
enum TeamActivityType {
    kActivityJoinTeam = 1,
    kActivityGacha = 2,
    kActivityTowerLvUp = 3,
    kActivityRaidOccurred = 4,
};

ChatManager* instance = nullptr;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// Keeps the records newest first; a record goes after those of the same time that came before it.
// A server that sends without end fills no more than kMostKeptRecords: the oldest go.
template <typename Record>
void insertNewestFirst(std::deque<Record>& records, Record record) {
    // The search finds the first record that is older than the new one. With times 50, 40, 40, 30
    // a new 40 goes in just before the 30.
    const auto place = std::upper_bound(records.begin(), records.end(), record,
                                        [](const Record& a, const Record& b) { return a.timestamp > b.timestamp; });
    records.insert(place, std::move(record));
    while (records.size() > ChatManager::kMostKeptRecords) records.pop_back();
}

// The value is copied into the document's allocator, but the key is only referenced, so pass a
// literal or a string that outlives the document.
void addString(rapidjson::Document& document, const char* key, const std::string& value) {
    rapidjson::Document::AllocatorType& allocator = document.GetAllocator();
    document.AddMember(rapidjson::StringRef(key), rapidjson::Value(value.c_str(), allocator), allocator);
}

// Takes the allocator separately because a nested object, unlike a Document, has none of its own.
// The key is referenced, not copied.
template <typename Number>
void addNumber(rapidjson::Value& object, const char* key, Number value, rapidjson::Document::AllocatorType& allocator) {
    object.AddMember(rapidjson::StringRef(key), rapidjson::Value(value), allocator);
}

}  // namespace

ChatManager* ChatManager::getInstance() {
    if (instance == nullptr) {
        // The pointer is set before init() runs, so a call to getInstance() made during init()
        // gets this object instead of creating a second one.
        instance = new ChatManager();
        engine::SingletonRegistry::add(kRegistryName, &ChatManager::destroyInstance);
        instance->init();
    }
    return instance;
}

// Does nothing when there is no client. The pointer is cleared before the release, so
// getInstance() cannot hand out the object that is being destroyed.
void ChatManager::destroyInstance() {
    if (instance == nullptr) return;
    ChatManager* dying = instance;
    instance = nullptr;
    engine::SingletonRegistry::remove(kRegistryName);
    dying->release();
}

ChatManager::~ChatManager() {
    // The socket's destructor never calls its delegate.
    delete socket;
    if (chatEntryRequest != nullptr) {
        // An answer still in flight must not reach a deleted client.
        chatEntryRequest->setDelegate(nullptr);
        chatEntryRequest->release();
    }
}

bool ChatManager::init() {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // Must exist before connectToServer, which sends it. The same request object serves every
    // later attempt, and the destructor releases it.
    chatEntryRequest = new HomeApi::ChatEntry(this);
    connectToServer(0);
    return true;
}

int ChatManager::getCurrentTeamId() { return DataManager::getInstance()->getPlayer()->team->getTeamId(); }

// Begins a connection by asking for the chat server's address; the socket follows in
// requestCompleted. Called directly by init and by the timer that reconnect sets; the elapsed time
// is not used.
void ChatManager::connectToServer(float) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // A second request or socket would open a second connection to the chat server.
    if (entryRequestInFlight || socket != nullptr) return;
    // A player without a team sends no request and sets no timer, so connecting needs another call
    // once there is a team.
    if (!DataManager::getInstance()->getPlayer()->team->isBelong()) return;
    // Raised before sending, so that an answer delivered inside sendRequest would still leave the
    // flag down.
    entryRequestInFlight = true;
    chatEntryRequest->sendRequest(getCurrentTeamId());
}

// The flag is lowered before anything else, since a flag left up would make every later
// connectToServer return early. If a socket already exists, the answer is ignored.
void ChatManager::requestCompleted(HomeApiAccessor*, int) {
    entryRequestInFlight = false;
    if (socket != nullptr) return;
    openSocket(ConnectionSetting::chatServerURL(chatEntryRequest->chatServer));
}

// The flag has to be down before the timer set by reconnect fires, or connectToServer would return
// without sending and the retries would end there.
void ChatManager::requestFailed(HomeApiAccessor*, int) {
    entryRequestInFlight = false;
    reconnect();
}

void ChatManager::requestFailed(HomeApiAccessor*, int, engine::Dictionary*) { entryRequestInFlight = false; }

void ChatManager::openSocket(const std::string& url) {
    socket = new engine::network::WebSocket();
    // After a failed init the socket is deleted, because a non-null pointer would block both
    // connectToServer and requestCompleted.
    if (!socket->init(*this, url)) {
        QVLogger::log(QVLogger::Debug, "%s:%d WebSocket Initialize Error at %s", __PRETTY_FUNCTION__, __LINE__,
                      url.c_str());
        deleteSocket();
    }
}

// Resets the pointer as well, since null is what the other methods read as "not connected".
void ChatManager::deleteSocket() {
    delete socket;
    socket = nullptr;
}

void ChatManager::reconnect() {
    if (socket != nullptr) {
        // Its onClose, which runs before close() returns, schedules the reconnection.
        socket->close();
        return;
    }
    // The pause is 2 to the power of the attempts, less 1, with the exponent capped at
    // kLongestPauseExponent. Attempt count 0 gives 0 s, 3 gives 7 s, and 4 or more gives 15 s.
    const int attempts = reconnectAttempts;
    reconnectAttempts = attempts + 1;
    const float pause = static_cast<float>(std::pow(2.0, std::min(attempts, kLongestPauseExponent)) - 1.0);
    QVLogger::log(QVLogger::Debug, "%s:%d reconnect interval: %f", __PRETTY_FUNCTION__, __LINE__, pause);
    // A repeat count of 0 makes this a single call after the pause; a further retry needs another
    // call to reconnect.
    scheduler()->schedule([this](float elapsed) { connectToServer(elapsed); }, timerTarget(), 0, 0, pause, false,
                          kReconnectKey);
}

void ChatManager::clear() {
    chats.clear();
    activities.clear();
    guildMembers.clear();
}

// The entry command is sent right away, while commands left from before wait for the timer's first
// tick, so on an open socket the server hears of the player before it gets them.
void ChatManager::onOpen(engine::network::WebSocket*) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    reconnectAttempts = 0;
    entryChatServer();
    startDequeueMessage();
}

// The order matters: the timer stops first, so waiting commands stay queued for the next open, and
// the socket is deleted before reconnect, which would otherwise try to close it instead of
// scheduling a retry.
void ChatManager::onClose(engine::network::WebSocket*) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    stopDequeueMessage();
    deleteSocket();
    reconnect();
}

// Only logs. The socket and the timers stay as they are, and reconnecting is started from onClose.
void ChatManager::onError(engine::network::WebSocket*, engine::network::WebSocket::ErrorCode) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
}

void ChatManager::onMessage(engine::network::WebSocket*, const engine::network::WebSocket::Data& data) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // Commands and events are JSON text, so binary and empty frames are dropped here, as is text
    // that does not parse to an object below.
    if (data.isBinary || data.bytes == nullptr) return;
    // The view carries the length, so the bytes need no terminating zero.
    engine::Dictionary* payload = engine::json::parseDictionary(std::string_view(data.bytes, data.len));
    if (payload == nullptr) return;
    const std::string event = payload->stringValue("event");
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__,
                  FrameLog::describe(event, static_cast<std::size_t>(data.len)).c_str());
    dispatchEvent(event, payload);
}

void ChatManager::dispatchEvent(const std::string& event, const engine::Dictionary* payload) {
    // Calls the handler for each object of a list in the payload. A missing list counts as empty,
    // and elements that are not objects are skipped, so one bad element does not lose the rest.
    auto eachObject = [payload](const char* key, auto handle) {
        const engine::Array* list = payload->getArray(key);
        if (list == nullptr) return;
        for (std::size_t i = 0; i < list->count(); ++i) {
            if (const engine::Dictionary* object = list->getDictionary(i)) handle(object);
        }
    };
    // The three "get_" events carry lists and "update_member" a single object, but both member
    // events end in updateGuildMember. Unknown events are ignored.
    if (event == "get_messages") {
        eachObject("messages", [this](const engine::Dictionary* object) { updateMessage(object); });
    } else if (event == "get_team_activities") {
        eachObject("activities", [this](const engine::Dictionary* object) { updateActivity(object); });
    } else if (event == "get_members") {
        eachObject("members", [this](const engine::Dictionary* object) { updateGuildMember(object); });
    } else if (event == "update_member") {
        if (const engine::Dictionary* member = payload->getDictionary("member")) updateGuildMember(member);
    }
}

void ChatManager::send(const std::string& text) {
    // The frame itself stays out of the log: it carries what the player wrote.
    QVLogger::log(QVLogger::Debug, "%s:%d %s\n", __PRETTY_FUNCTION__, __LINE__,
                  FrameLog::describe(FrameLog::nameIn(text, "command"), text.size()).c_str());
    // A socket can exist while it is still connecting or already closing, so its state is checked
    // too. Anything not written goes to the back of the queue.
    if (socket != nullptr && socket->getReadyState() == engine::network::WebSocket::State::OPEN) {
        socket->send(text);
    } else {
        sendQueue.push_back(text);
    }
}

// Every command built as a document passes here, and so gets the queueing of send.
void ChatManager::sendJson(const rapidjson::Document& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    send(std::string(buffer.GetString(), buffer.GetSize()));
}

// Runs until dequeueMessage finds the queue empty or onClose stops it.
void ChatManager::startDequeueMessage() {
    scheduler()->schedule([this](float elapsed) { dequeueMessage(elapsed); }, timerTarget(), kDequeueInterval,
                          engine::kRepeatForever, 0, false, kDequeueKey);
}

void ChatManager::stopDequeueMessage() { scheduler()->unschedule(kDequeueKey, timerTarget()); }

// Sends one command per tick. With three waiting, they go at 0.2, 0.4 and 0.6 s, and the tick at
// 0.8 s finds nothing and stops the timer.
void ChatManager::dequeueMessage(float) {
    if (sendQueue.empty()) {
        stopDequeueMessage();
        return;
    }
    // Copied, because pop_front destroys the queued string. If the socket is no longer open, send
    // puts the text back into the queue, so it is not lost.
    const std::string text = sendQueue.front();
    sendQueue.pop_front();
    send(text);
}

kiv::chat::Chat ChatManager::getChat(int index) const {
    if (index < 0 || index >= getSizeOfChats()) return kiv::chat::Chat();
    return chats[static_cast<std::size_t>(index)];
}

// Looks through the whole list, because it is ordered by time and not by uuid.
bool ChatManager::hasSameMessage(const std::string& uuid) const {
    return std::any_of(chats.begin(), chats.end(), [&uuid](const kiv::chat::Chat& chat) { return chat.uuid == uuid; });
}

bool ChatManager::hasSameActivity(const std::string& uuid) const {
    return std::any_of(activities.begin(), activities.end(),
                       [&uuid](const kiv::chat::Activity& activity) { return activity.uuid == uuid; });
}

// False for an empty list and while the oldest message is the one last asked about. After asking
// from message A it turns true again when something older than A arrives; if nothing does, the
// same request is not repeated.
bool ChatManager::canLoadOldMessage() const { return !chats.empty() && chats.back().uuid != oldMessageMarker; }

void ChatManager::requestOldMessage() {
    if (!canLoadOldMessage()) return;
    const kiv::chat::Chat& oldest = chats.back();
    // Set even when the command is only queued, so repeated calls while offline do not pile up the
    // same request.
    oldMessageMarker = oldest.uuid;
    rapidjson::Document command;
    startCommand(command, "get_old_messages");
    addNumber(command, "last_timestamp", static_cast<std::int32_t>(oldest.timestamp), command.GetAllocator());
    sendJson(command);
}

// SetObject comes first because a new Document holds null, and members can be added only to an
// object. It also discards earlier content, so call this before adding other fields. The command
// name is referenced, not copied.
void ChatManager::startCommand(rapidjson::Document& document, const char* command) {
    document.SetObject();
    rapidjson::Document::AllocatorType& allocator = document.GetAllocator();
    document.AddMember("command", rapidjson::StringRef(command), allocator);
    addNumber(document, "user_id", kiv::SaveDataManager::getInstance()->getUserId(), allocator);
    addNumber(document, "team_id", getCurrentTeamId(), allocator);
}

// The avatar is the first member of the deck in use; 0 stands for an empty place.
int ChatManager::currentAvatarKivId() {
    Player* player = DataManager::getInstance()->getPlayer();
    const kiv::Kiv* leader = player->getKivAtIndexFromDeck(0, player->getCurrentDeckIndex());
    return leader != nullptr ? leader->getId() : 0;
}

// A range check, which relies on the status constants being consecutive from kStatusOnline to
// kStatusAway.
bool ChatManager::isValidStatus(int status) {
    return status >= kiv::chat::GuildMember::kStatusOnline && status <= kiv::chat::GuildMember::kStatusAway;
}

void ChatManager::entryChatServer() {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    int status = settings->getChatConnectionStatus();
    // A saved status outside the range is replaced by online and written back, so the stored
    // setting matches what the server is told.
    if (!isValidStatus(status)) {
        status = kiv::chat::GuildMember::kStatusOnline;
        settings->setChatConnectionStatus(status);
    }
    rapidjson::Document command;
    startCommand(command, "entry");
    addNumber(command, "avatar_kiv_id", currentAvatarKivId(), command.GetAllocator());
    addNumber(command, "status", status, command.GetAllocator());
    sendJson(command);
}

// Leaves the document open for the fields of the particular activity; those without any go through
// postTeamActivity.
void ChatManager::startTeamActivity(rapidjson::Document& document, int type) {
    startCommand(document, "post_team_activity");
    addNumber(document, "type", type, document.GetAllocator());
}

void ChatManager::postTeamActivity(int type) {
    rapidjson::Document command;
    startTeamActivity(command, type);
    sendJson(command);
}

void ChatManager::postJoinTeamActivity() { postTeamActivity(kActivityJoinTeam); }

void ChatManager::postGachaActivity(int kivId) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, kivId);
    // An id without master data is still posted, with an empty name.
    const auto master = kiv::KivMasterDataManager::masters.find(kivId);
    const std::string name = master != kiv::KivMasterDataManager::masters.end() ? master->second->name : "";
    rapidjson::Document command;
    startTeamActivity(command, kActivityGacha);
    addNumber(command, "kiv_id", kivId, command.GetAllocator());
    addString(command, "kiv_name", name);
    sendJson(command);
}

void ChatManager::postTowerLvUPActivity(int lv, const std::string& element) {
    rapidjson::Document command;
    startTeamActivity(command, kActivityTowerLvUp);
    addNumber(command, "lv", lv, command.GetAllocator());
    addString(command, "element", element);
    sendJson(command);
}

void ChatManager::postRaidOccurredActivity() {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    postTeamActivity(kActivityRaidOccurred);
}

// The "user_id" set by startCommand stays that of this player; the one who joins goes in
// "join_user_id".
void ChatManager::postJoinTeamByLeader(int userId) {
    rapidjson::Document command;
    startCommand(command, "join_team_by_leader");
    addNumber(command, "join_user_id", userId, command.GetAllocator());
    sendJson(command);
}

// The text is not added to chats here. The list grows only through updateMessage, so the message
// appears once the server sends it.
void ChatManager::postMessage(const std::string& text) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    rapidjson::Document command;
    startCommand(command, "post_message");
    addString(command, "body", text);
    sendJson(command);
}

// Sends the stage's details along with its id, so the invitation carries its own names and
// numbers. The area and the world are both found through the stage's areaId.
void ChatManager::postRoomInvitationMessage(const std::string& text, int roomId, int stageId) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    Dungeon::WorldCollection* map = Dungeon::WorldCollection::getInstance();
    const Dungeon::Stage stage = map->findStage(stageId);
    const Dungeon::Area* foundArea = map->findArea(stage.areaId);
    // When the area is not found, a default one fills its fields and the invitation is still sent.
    const Dungeon::Area area = foundArea != nullptr ? *foundArea : Dungeon::Area();
    const int worldId = map->findWorldIdFromAreaId(stage.areaId);

    rapidjson::Document command;
    startCommand(command, "post_room_invitation");
    rapidjson::Document::AllocatorType& allocator = command.GetAllocator();
    addString(command, "body", text);
    addNumber(command, "room_id", roomId, allocator);
    rapidjson::Value stageObject(rapidjson::kObjectType);
    stageObject.AddMember("name", rapidjson::Value(stage.name.c_str(), allocator), allocator);
    stageObject.AddMember("area_name", rapidjson::Value(area.name.c_str(), allocator), allocator);
    stageObject.AddMember("is_hard", rapidjson::Value(stage.isHard), allocator);
    addNumber(stageObject, "stamina", stage.stamina, allocator);
    addNumber(stageObject, "difficulty", stage.difficulty, allocator);
    addNumber(stageObject, "id", stageId, allocator);
    addNumber(stageObject, "area_id", stage.areaId, allocator);
    addNumber(stageObject, "wave_num", stage.waveNum, allocator);
    addNumber(stageObject, "end_at", area.endAt, allocator);
    // Goes out as the number 1 or 0, while "is_hard" above is a JSON boolean.
    addNumber(stageObject, "is_special", area.isSpecial ? 1 : 0, allocator);
    addNumber(stageObject, "world_id", worldId, allocator);
    // AddMember moves the value and leaves stageObject null, so every stage field must be added
    // before this.
    command.AddMember("stage", stageObject, allocator);
    sendJson(command);
}

void ChatManager::postUpdateStatus(int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, status);
    const int sent = isValidStatus(status) ? status : kiv::chat::GuildMember::kStatusOnline;
    // Saved before sending, so that entryChatServer announces the same status on the next open
    // even if this command is still waiting in the queue.
    kiv::SaveDataManager::getInstance()->setChatConnectionStatus(sent);
    rapidjson::Document command;
    startCommand(command, "update_status");
    addNumber(command, "status", sent, command.GetAllocator());
    addNumber(command, "avatar_kiv_id", currentAvatarKivId(), command.GetAllocator());
    sendJson(command);
}

void ChatManager::postUpdateMood(const std::string& mood) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    rapidjson::Document command;
    startCommand(command, "update_mood");
    addString(command, "mood", mood);
    sendJson(command);
}

// Changes nothing locally; the entry in guildMembers takes the new name when a member event brings
// it.
void ChatManager::postUpdateName(const std::string& name) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    rapidjson::Document command;
    startCommand(command, "update_name");
    addString(command, "user_name", name);
    sendJson(command);
}

void ChatManager::updateMessage(const engine::Dictionary* message) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // The server may send a message again; the copy already held stays, and its place in the list
    // does not change.
    if (hasSameMessage(message->stringValue("uuid"))) return;
    insertNewestFirst(chats, kiv::chat::Chat::fromMessageObject(message));
}

void ChatManager::updateActivity(const engine::Dictionary* activity) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // Compared with the activities alone, not with the messages, which are checked separately.
    if (hasSameActivity(activity->stringValue("uuid"))) return;
    insertNewestFirst(activities, kiv::chat::Activity::fromActivityObject(activity));
}

void ChatManager::updateGuildMember(const engine::Dictionary* member) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    const kiv::chat::GuildMember incoming = kiv::chat::GuildMember::fromMemberObject(member);
    // Members are matched by id, since name, status, avatar and mood can all change.
    auto stored = std::find_if(guildMembers.begin(), guildMembers.end(),
                               [&incoming](const kiv::chat::GuildMember& known) { return known.id == incoming.id; });
    if (stored == guildMembers.end()) {
        QVLogger::log(QVLogger::Debug, "%s:%d NEW MEBER %s", __PRETTY_FUNCTION__, __LINE__, incoming.name.c_str());
        guildMembers.push_back(incoming);
    } else {
        // Only these four fields are overwritten; anything else in the stored member keeps its
        // value.
        stored->name = incoming.name;
        stored->status = incoming.status;
        stored->avatarKivId = incoming.avatarKivId;
        stored->mood = incoming.mood;
    }
    // A new member was put at the end, so the list is sorted again, highest id first: 12, 9 and a
    // new 10 become 12, 10, 9. The sort also makes the iterator above unfit for further use.
    std::sort(guildMembers.begin(), guildMembers.end(),
              [](const kiv::chat::GuildMember& a, const kiv::chat::GuildMember& b) { return a.id > b.id; });
}
