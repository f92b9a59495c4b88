/*
 * Carries JSON text frames between a party room delegate and its room server over a single
 * WebSocket. Outgoing dictionaries are completed, written as text and followed by a timer that
 * only logs; incoming text is parsed, checked for nesting depth and passed on with its event name.
 * The socket reports back through the four callbacks at the end, which test the delegate pointer
 * because a disconnect clears it while the socket still exists. A command has an effect only
 * between onOpen() and the close of the socket.
 */
#include "Classes/Dungeon/PartyRoomWsWrapper.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "Classes/ConnectionSetting.h"
#include "Classes/Dungeon/PartyRoomDelegate.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/json/Json.h"
#include "engine/json/JsonDocument.h"
#include "engine/platform/Clock.h"

namespace {

using engine::network::WebSocket;

constexpr const char* kResponseCheckKey = "PartyRoomWsWrapper::checkConnectionLive ";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// The result is used directly as a printf-style format, so each string must take exactly the
// function name and line number that onError() passes. A value outside the enumerators leaves the
// switch and gets the last string.
const char* errorLogFormat(WebSocket::ErrorCode error) {
    switch (error) {
        case WebSocket::ErrorCode::TIME_OUT:
            return "%s:%d WebSocket::ErrorCode = TIME_OUT";
        case WebSocket::ErrorCode::CONNECTION_FAILURE:
            return "%s:%d WebSocket::ErrorCode = CONNECTION_FAILURE";
        case WebSocket::ErrorCode::UNKNOWN:
            return "%s:%d WebSocket::ErrorCode = UNKNOWN";
    }
    return "%s:%d WebSocket::ErrorCode = undefined";
}

}  // namespace

PartyRoomWsWrapper::PartyRoomWsWrapper(PartyRoomDelegate* delegate) : delegate(delegate) {}

PartyRoomWsWrapper::~PartyRoomWsWrapper() {
    delegate = nullptr;
    // The timers' lambdas capture this, so one left scheduled would run on a destroyed object.
    scheduler()->unscheduleAllForTarget(timerTarget());
    deleteSocket();
}

void PartyRoomWsWrapper::connect(std::string host) {
    // At most one socket exists at a time. Calling connect() again drops the current connection
    // without an onClosePartyRoom(), since deleting a socket is silent.
    deleteSocket();
    const std::string url = ConnectionSetting::roomServerURL(host);
    QVLogger::log(QVLogger::Debug, "%s:%d Connect Room server %s", __PRETTY_FUNCTION__, __LINE__, url.c_str());
    socket = new WebSocket();
    // Success here only means that the attempt has started; sends are still discarded until
    // onOpen() arrives.
    if (socket->init(*this, url)) return;
    QVLogger::log(QVLogger::Debug, "%s:%d WebSocket Initialize Error at %s", __PRETTY_FUNCTION__, __LINE__,
                  url.c_str());
    // Dropped before the delegate is told, so a handler that asks getConnectionState() already
    // gets 3 and may call connect() again without meeting the failed socket.
    deleteSocket();
    // The owner would otherwise wait for an open that never comes.
    if (delegate != nullptr) delegate->onErrorPartyRoom(0);
}

void PartyRoomWsWrapper::deleteSocket() {
    // The socket's destructor never calls its delegate.
    delete socket;
    // Cleared so that getConnectionState() reports closed and a second deleteSocket() does
    // nothing.
    socket = nullptr;
}

void PartyRoomWsWrapper::send(engine::Dictionary* dictionary) {
    // This also covers a missing socket, which getConnectionState() reports as closed, so the
    // pointer can be used below without a test of its own.
    if (getConnectionState() != static_cast<int>(WebSocket::State::OPEN)) return;
    // Both fields are written into the caller's own dictionary, not into a copy. The double holds
    // whole seconds exactly.
    dictionary->set(engine::Number::create(static_cast<double>(engine::clock::nowUnixSeconds())), "timestamp");
    dictionary->set(engine::Number::create(kiv::SaveDataManager::getInstance()->getUserId()), "user_id");
    const std::string text = engine::json::write(dictionary);
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, text.c_str());
    socket->send(text);
    // A check of its own for each send: a later send does not replace an earlier one's.
    const std::string key = kResponseCheckKey + std::to_string(++sendCount);
    // The count is raised before it is used, so the first send's key ends in 1 and the second's in
    // 2. All of these timers share one target, which lets the destructor remove them with one
    // call.
    scheduler()->scheduleOnce([this](float elapsed) { checkConnectionLive(elapsed); }, timerTarget(),
                              kResponseCheckDelay, key);
}

void PartyRoomWsWrapper::sendCommand(std::string command, engine::Dictionary* dictionary) {
    // Set before send() because the text is written there. If the socket is not open the
    // dictionary still gains its command, but nothing goes out and the caller is not told.
    dictionary->set(engine::String::create(std::move(command)), "command");
    send(dictionary);
}

int PartyRoomWsWrapper::getConnectionState() const {
    if (socket == nullptr) return static_cast<int>(WebSocket::State::CLOSED);
    return static_cast<int>(socket->getReadyState());
}

void PartyRoomWsWrapper::userRequestsDisconnect() {
    // Cleared before close(), so that an onClose() the closing brings about finds no delegate. The
    // pointer is set only in the constructor, so an owner that wants to connect again needs a new
    // wrapper.
    delegate = nullptr;
    if (socket != nullptr) socket->close();
}

void PartyRoomWsWrapper::checkConnectionLive(float) {
    QVLogger::log(QVLogger::Debug, "%s:%d No Resoponse", __PRETTY_FUNCTION__, __LINE__);
}

std::string PartyRoomWsWrapper::eventOf(const rapidjson::Document& document) {
    // FindMember() may only be called on an object, so an array or a bare value has to leave here.
    if (!document.IsObject()) return {};
    const auto found = document.FindMember("event");
    if (found == document.MemberEnd() || !found->value.IsString()) return {};
    // Built with the explicit length, so a name containing a null character is not cut short.
    return {found->value.GetString(), found->value.GetStringLength()};
}

int PartyRoomWsWrapper::statusOf(const rapidjson::Document& document) {
    if (!document.IsObject()) return 1;
    const auto status = document.FindMember("status");
    // For example {"status":3} gives 3, while {"status":"3"} and {"status":3.0} both give 1.
    if (status == document.MemberEnd() || !status->value.IsInt()) return 1;
    return status->value.GetInt();
}

void PartyRoomWsWrapper::onOpen(WebSocket*) {
    QVLogger::log(QVLogger::Debug, "%s:%d Party Room onOpen", __PRETTY_FUNCTION__, __LINE__);
    if (delegate != nullptr) delegate->onOpenPartyRoom();
}

// Only arrays and objects count as levels. In {"a":[1]} the object is level 1 and the array level
// 2, so it passes a depth of 2 and fails a depth of 1; a bare number passes with either.
bool PartyRoomWsWrapper::nestedWithin(const rapidjson::Value& value, int depth) {
    // Walked with a stack of its own, so that the check itself never recurses.
    std::vector<std::pair<const rapidjson::Value*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        // Copied out, not referenced: pop_back() ends the element's life and the pushes below may
        // move the vector's storage.
        const auto [current, level] = pending.back();
        pending.pop_back();
        if (!current->IsArray() && !current->IsObject()) continue;
        // Tested before the children are pushed, so nothing below the first container found too
        // deep is visited.
        if (level > depth) return false;
        if (current->IsArray()) {
            for (const rapidjson::Value& element : current->GetArray()) pending.emplace_back(&element, level + 1);
        } else {
            for (const auto& member : current->GetObject()) pending.emplace_back(&member.value, level + 1);
        }
    }
    return true;
}

void PartyRoomWsWrapper::onMessage(WebSocket*, const WebSocket::Data& data) {
    if (data.isBinary || data.bytes == nullptr) return;
    QVLogger::log(QVLogger::Debug, "%s:%d Received %ld[bytes]\n ----\n%s\n----\n", __PRETTY_FUNCTION__, __LINE__,
                  static_cast<long>(data.len), data.bytes);
    rapidjson::Document document;
    const rapidjson::ParseResult parsed =
        engine::json::parseDocument(document, std::string_view(data.bytes, static_cast<std::size_t>(data.len)));
    if (parsed.IsError()) {
        QVLogger::log(QVLogger::Debug, "%s:%d GetParseError %s\n", __PRETTY_FUNCTION__, __LINE__,
                      rapidjson::GetParseError_En(parsed.Code()));
        // A message that cannot be parsed is dropped with a log line only; the delegate hears
        // nothing and the connection stays as it is.
        return;
    }
    // Has to come before the delegate call, since the delegate's readers are the ones that
    // recurse.
    if (!nestedWithin(document, kMaxMessageDepth)) {
        QVLogger::log(QVLogger::Debug, "%s:%d a message nested deeper than %d levels is dropped", __PRETTY_FUNCTION__,
                      __LINE__, kMaxMessageDepth);
        return;
    }
    // The document lives only for this call. A delegate that needs the message later must keep its
    // own copy, as the room screen does by storing a postponed "go" as text.
    if (delegate != nullptr) delegate->onMessagePartyRoom(eventOf(document), document);
}

// The socket is not deleted here, because it is the caller of this method; connect() or the
// destructor frees it later.
void PartyRoomWsWrapper::onClose(WebSocket*) {
    QVLogger::log(QVLogger::Debug, "%s:%d Party Room onClose", __PRETTY_FUNCTION__, __LINE__);
    if (delegate != nullptr) delegate->onClosePartyRoom();
}

void PartyRoomWsWrapper::onError(WebSocket*, WebSocket::ErrorCode error) {
    QVLogger::log(QVLogger::Debug, errorLogFormat(error), __PRETTY_FUNCTION__, __LINE__);
    // The kind of error appears only in the log. The delegate gets 0 for each of them, the same
    // code as for a socket that could not be started.
    if (delegate != nullptr) delegate->onErrorPartyRoom(0);
}
