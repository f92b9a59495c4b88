/*
 * Runs one battle over a WebSocket: the player's choices go out as signed JSON, and what the
 * server sends becomes state changes and animations. An incoming frame passes through handleFrame
 * either to playRecord, which chains a record's events into one action on the view and ends it
 * with the next ready request, or to playSingleEvent, which looks up a handler by name. The view
 * must be set before connecting, because its initialize type picks the first request. A watchdog
 * deadline, moved by connecting and by timed records, brings up the reconnect dialog once it
 * passes. Leaving goes through exitFromBattle, which acts once.
 */
#include "Classes/Battle/BattleController.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <new>

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleContinueLayer.h"
#include "Classes/Battle/BattleDeckInfoPopup.h"
#include "Classes/Battle/BattleDebugInfoLayer.h"
#include "Classes/Battle/BattleEnemiesLayer.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleTargetMark.h"
#include "Classes/Battle/BattleEvent/EventHandler.h"
#include "Classes/Battle/FrameNumbers.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattleMessageSigner.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattlePlayerLayer.h"
#include "Classes/Battle/BattleTicker.h"
#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "Classes/Battle/SingleEvent/SingleEventTable.h"
#include "Classes/Battle/BattleStaminaIndicator.h"
#include "Classes/Battle/BattleYellLayer.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/DataManager.h"
#include "Classes/FrameLog.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TransitionFade.h"
#include "engine/json/Json.h"
#include "engine/platform/Clock.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/ControlButton.h"

using engine::network::WebSocket;

namespace {

constexpr const char* kTipsLayer = LayoutNames::DungeonTipsLayer;
// As a yell target, -1 means all the fellows; other values are participant indexes.
constexpr int kYellAllTarget = -1;
constexpr float kContinueDialogDelaySeconds = 1.0f;

// The result is unsigned, so code that subtracts two times casts both to signed first.
std::uint64_t now() { return static_cast<std::uint64_t>(kiv::nowInMsec()); }

// A null socket reads as CLOSED: connectToServer reports a failed start without a socket to ask.
const char* stateName(const WebSocket* socket) {
    static const std::map<WebSocket::State, const char*> kNames = {{WebSocket::State::CONNECTING, "CONNECTING"},
                                                                   {WebSocket::State::OPEN, "OPEN"},
                                                                   {WebSocket::State::CLOSING, "CLOSING"},
                                                                   {WebSocket::State::CLOSED, "CLOSED"}};
    const auto found = kNames.find(socket != nullptr ? socket->getReadyState() : WebSocket::State::CLOSED);
    return found != kNames.end() ? found->second : "WebSocket::State UNDEFINED";
}

const char* errorName(WebSocket::ErrorCode error) {
    static const std::map<WebSocket::ErrorCode, const char*> kNames = {
        {WebSocket::ErrorCode::TIME_OUT, "TIME_OUT"},
        {WebSocket::ErrorCode::CONNECTION_FAILURE, "CONNECTION_FAILURE"},
        {WebSocket::ErrorCode::UNKNOWN, "UNKNOWN"}};
    const auto found = kNames.find(error);
    return found != kNames.end() ? found->second : "WebSocket::State UNDEFINED";
}

// Picks the screen to show after an error popup. A failed join returns to the battle list and a
// failed entry to its own selection screen; other codes, a lost connection included, end on the
// tips layer.
const char* exitLayoutOf(int error) {
    switch (error) {
        case BattleController::JoinFailed: return LayoutNames::DungeonBattleSelectLayer;
        case BattleController::EntryFailed: return LayoutNames::DungeonAreaSelectLayer;
        case BattleController::RaidEntryFailed: return LayoutNames::RaidSelect;
        default: return kTipsLayer;
    }
}

// Begins an outgoing message with its "request" name. Callers add their own fields, and send()
// adds the timestamp and player id.
engine::Dictionary* request(const char* name) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    dictionary->set(engine::String::create(name), "request");
    return dictionary;
}

void setNumber(engine::Dictionary* dictionary, const char* key, double value) {
    dictionary->set(engine::Number::create(value), key);
}

// May be null, so callers check it before reading stamina or currency.
Player* signedInPlayer() { return DataManager::getInstance()->getPlayer(); }

// What the log calls a received frame: "record" for a record, else its "name".
std::string frameName(engine::Ref* parsed) {
    // A record arrives in two shapes, a bare array or an object with a "record" array. Both get
    // the same log name, matching the two branches of handleFrame.
    if (dynamic_cast<engine::Array*>(parsed) != nullptr) return "record";
    const auto* object = dynamic_cast<engine::Dictionary*>(parsed);
    if (object == nullptr) return "";
    return object->getArray("record") != nullptr ? "record" : object->stringValue("name");
}

}  // namespace

// Returns an autoreleased controller, or null when allocation or init fails. A caller that wants
// to keep it must retain it.
BattleController* BattleController::create() {
    auto* controller = new (std::nothrow) BattleController();
    if (controller == nullptr) return nullptr;
    if (!controller->init()) {
        delete controller;
        return nullptr;
    }
    controller->autorelease();
    return controller;
}

// The participant objects live as long as the controller: setPlayers refills them and does not
// replace them. The retain here is paired with the release in the destructor.
BattleController::BattleController() {
    for (BattlePlayer*& participant : players) {
        participant = BattlePlayer::create();
        if (participant != nullptr) participant->retain();
    }
}

BattleController::~BattleController() {
    // The socket was given this controller as its listener, so it goes first, before the
    // participants that its callbacks read are released.
    socket.reset();
    for (BattlePlayer* participant : players) {
        if (participant != nullptr) participant->release();
    }
}

bool BattleController::init() {
    // The watchdog polls from the start, with no wait asked for between calls. It does nothing but
    // show its countdown until invokeSentinelAfter sets a deadline.
    schedule(static_cast<engine::SEL_SCHEDULE>(&BattleController::sentinel), 0);
    return true;
}

// --- The screen -----------------------------------------------------------------------------------

void BattleController::setView(BattleLayer* battleView) {
    // The pointer is borrowed: it is neither retained here nor released in the destructor. Null is
    // allowed, which is why the other methods test view before using it.
    view = battleView;
    if (view == nullptr) return;
    if (BattleContinueLayer* dialog = view->getContinueLayer()) {
        // These callbacks capture this controller itself, unlike the skip button's, so a new
        // controller must get its own setView call to take the dialog over.
        dialog->setContinueCallback([this] { sendResurrect(); });
        dialog->setRetireCallback([this] { sendRetire(); });
    }
    if (BattleMenuLayer* menu = view->getMenuLayer()) menu->setRetireCallback([this] { sendRetire(); });
    // Through the screen, which holds the button and whichever controller it has then.
    if (BattlePlayerLayer* local = view->getLocalPanel(); local != nullptr && local->getSkipButton() != nullptr) {
        BattleLayer* screen = view;
        // Removing the screen's earlier handler first keeps a second setView from making one tap
        // send two skips.
        local->getSkipButton()->removeTargetWithActionForControlEvents(screen, engine::Control::EventType::TOUCH_UP_INSIDE);
        local->getSkipButton()->addTargetWithActionForControlEvents(
            screen,
            [screen](engine::Ref*, engine::Control::EventType) {
                if (BattleController* current = screen->getController()) current->onSkipButtonTapped();
            },
            engine::Control::EventType::TOUCH_UP_INSIDE);
    }
    BattleDebugInfoLayer::addDebugInfoLayerTo(view);
}

engine::Scheduler* BattleController::getScheduler() const { return engine::Director::getInstance()->getScheduler(); }

void BattleController::schedule(engine::SEL_SCHEDULE selector, float interval) {
    getScheduler()->schedule(selector, this, interval, false);
}

// Interval 0 with 0 repeats gives a single call once the delay is over; the final false means the
// timer does not start paused.
void BattleController::scheduleOnce(engine::SEL_SCHEDULE selector, float delay) {
    getScheduler()->schedule(selector, this, 0, 0, delay, false);
}

void BattleController::unschedule(engine::SEL_SCHEDULE selector) { getScheduler()->unschedule(selector, this); }

// The unnamed float is the time step handed to scheduled selectors, so this method can be passed
// to scheduleOnce.
void BattleController::playBossBGM(float) { kiv::playBGM(SoundNames::BGM_BOSS_NORMAL, true); }

void BattleController::onSkipButtonTapped() {
    kiv::playSoundEffect(SoundNames::SE_SELECT_COMPLETE, false);
    sendSkip();
}

// An index outside 0 to kParticipants - 1 gives null, so callers may pass on the -1 of a failed
// lookup without testing it first.
BattlePlayer* BattleController::getPlayer(int playerIndex) {
    return playerIndex >= 0 && playerIndex < kParticipants ? players[static_cast<std::size_t>(playerIndex)] : nullptr;
}

int BattleController::getMyId() { return kiv::SaveDataManager::getInstance()->getUserId(); }

// Finds the local participant by the saved user id, not by position, since the local player can
// sit at any index. Null when no participant carries that id, as can happen before setPlayers has
// run.
BattlePlayer* BattleController::getMySelf() {
    const int myId = getMyId();
    for (BattlePlayer* participant : players) {
        if (participant != nullptr && participant->getUserId() == myId) return participant;
    }
    return nullptr;
}

// --- The connection --------------------------------------------------------------------------------

void BattleController::connectToServer() {
    const std::string url = ConnectionSetting::battleServerURL(stage.battleServer);
    // The old socket is destroyed before the new one is made, so two connections do not report to
    // this controller at once.
    socket.reset();
    socket = std::make_unique<WebSocket>();
    if (socket->init(*this, url)) return;
    QVLogger::log(QVLogger::Debug, "%s:%d WebSocket Initialize Error at %s", __PRETTY_FUNCTION__, __LINE__, url.c_str());
    // Dropped before the error is reported, so send() sees no socket and refuses requests until a
    // retry makes a new one.
    socket.reset();
    // A socket that cannot even start counts as a failed connection: the player may retry.
    onError(nullptr, WebSocket::ErrorCode::CONNECTION_FAILURE);
}

// Pings start and the watchdog is armed before the first request goes out. If no record with a
// duration moves the deadline within kOpenSentinelMs, the reconnect dialog appears, which covers a
// server that accepts the connection but stays silent.
void BattleController::onOpen(WebSocket*) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    startPingPong();
    invokeSentinelAfter(kOpenSentinelMs);
    sendFirstRequest();
    showStamina();
}

// The way the battle was entered decides the opening request. reconnect() changes that type before
// it connects, so a resumed battle sends "reconnect" here and not a second entry or join.
void BattleController::sendFirstRequest() {
    switch (view != nullptr ? view->getInitializeType() : 0) {
        case BattleLayer::NewEntry: sendEntry(); break;
        case BattleLayer::JoinBattle: sendJoin(); break;
        case BattleLayer::ReconnectBattle: sendReconnect(); break;
        case BattleLayer::EntryWithParty: sendEntryWithParty(); break;
        default: break;
    }
}

void BattleController::showStamina() {
    Player* player = signedInPlayer();
    BattleStaminaIndicator* indicator = view != nullptr ? view->getStaminaIndicator() : nullptr;
    if (player != nullptr && indicator != nullptr) indicator->setStamina(player->getStamina(), player->getStaminaMax());
}

// A close the client did not ask for, while the battle is still on, is a lost connection; after
// the stage clear or the game over the battle ends on its own way.
void BattleController::onClose(WebSocket*) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    // Each flag marks an ending already under way: a close made by failConnection, a cleared
    // stage, a game over or an exit. Without this test the reconnect dialog would come up over
    // those endings.
    if (closingOnPurpose || cleared || over || exiting) return;
    onConnectionLost();
}

// The socket is null when connectToServer calls this itself after a failed start; stateName allows
// for that.
void BattleController::onError(WebSocket* failed, WebSocket::ErrorCode code) {
    QVLogger::log(QVLogger::Debug, "%s:%d state:%s error:%s", __PRETTY_FUNCTION__, __LINE__, stateName(failed),
                  errorName(code));
    onConnectionLost();
}

void BattleController::onConnectionLost() {
    error = WebSocketError;
    setReconnectConfirmVisible(true);
}

// --- Sending ----------------------------------------------------------------------------------------

bool BattleController::send(engine::Dictionary* requestDictionary) {
    // Requests are not queued: unless the socket is open, the message is dropped and the caller
    // gets false. A true result means the frame was handed to the socket, not that the server
    // received it.
    if (socket == nullptr || socket->getReadyState() != WebSocket::State::OPEN) return false;
    // The shared fields are written into the caller's dictionary before it is turned into text, so
    // the signature covers them too.
    setNumber(requestDictionary, "timestamp", static_cast<double>(engine::clock::nowUnixSeconds()));
    setNumber(requestDictionary, "player_id", getMyId());
    const std::string body = engine::json::write(requestDictionary);
    const std::optional<BattleMessageSigner::SignedFrame> frame = BattleMessageSigner::sign(body);
    if (!frame) {
        QVLogger::log(QVLogger::Debug, "%s:%d the request could not be signed; nothing was sent", __PRETTY_FUNCTION__,
                      __LINE__);
        return false;
    }
    // The log gets the request's name and size in place of its body.
    QVLogger::log(QVLogger::Debug, "%s:%d body:%s\nSignature:%s", __PRETTY_FUNCTION__, __LINE__,
                  FrameLog::describe(requestDictionary->stringValue("request"), body.size()).c_str(),
                  frame->signature.c_str());
    // What goes out is the signer's text, not body. A field added after signing would be missing
    // from it.
    socket->send(frame->text);
    return true;
}

bool BattleController::sendRequest(const char* name) { return send(request(name)); }

// The sequence number lets onPong match the server's answer to the ping that caused it.
bool BattleController::sendPing(long sequence) {
    engine::Dictionary* ping = request("ping");
    setNumber(ping, "sequence", static_cast<double>(sequence));
    return send(ping);
}

bool BattleController::sendEntry() {
    engine::Dictionary* entry = request("entry");
    setNumber(entry, "stage_id", stage.id);
    return send(entry);
}

// Carries both ids, where a plain entry sends the stage alone and a join sends the battle alone.
bool BattleController::sendEntryWithParty() {
    engine::Dictionary* entry = request("entry_with_party");
    setNumber(entry, "stage_id", stage.id);
    entry->set(engine::String::create(stage.battleId), "battle_id");
    return send(entry);
}

bool BattleController::sendJoin() {
    engine::Dictionary* join = request("join");
    join->set(engine::String::create(stage.battleId), "battle_id");
    return send(join);
}

// Names neither stage nor battle; apart from the timestamp, the player id added by send() is all
// that identifies the battle to resume.
bool BattleController::sendReconnect() { return sendRequest("reconnect"); }

// Asks for the next hands. It runs at the end of a record that held no "distribute" event, while
// sendReadyForBattle ends one that did, so the two requests follow the rhythm of dealing and
// fighting.
void BattleController::sendReadyForDistribute() {
    phase = ReadySent;
    engine::Dictionary* ready = request("ready");
    ready->set(engine::String::create("distribute"), "for");
    send(ready);
}

void BattleController::sendReadyForBattle() {
    phase = ReadySent;
    engine::Dictionary* ready = request("ready");
    ready->set(engine::String::create("battle"), "for");
    send(ready);
}

// The choice shows on the panel when the server's echo of it arrives ("choose").
bool BattleController::sendKivChoice(int, int handSlot, bool useSkill) {
    // The hint changes at once, before the server has answered. The first argument is ignored: the
    // server learns who chose from player_id.
    if (BattleTicker* ticker = localTicker()) ticker->setMessages(tickerMessagesAfterSelect);
    engine::Dictionary* choice = request("select_kiv");
    setNumber(choice, "kiv_index", handSlot);
    choice->set(engine::Bool::create(useSkill), "use_skill");
    return send(choice);
}

// Null when the view, its local panel or the panel's ticker is absent, so callers need one test
// where there are three links.
BattleTicker* BattleController::localTicker() const {
    BattlePlayerLayer* local = view != nullptr ? view->getLocalPanel() : nullptr;
    return local != nullptr ? local->getTicker() : nullptr;
}

// The local sight is updated before the request goes out, so the tap shows at once and does not
// wait for a round trip.
bool BattleController::sendTargetting(int enemyIndex) {
    moveSightOnTargetting(enemyIndex);
    engine::Dictionary* targetting = request("targetting");
    setNumber(targetting, "target", enemyIndex);
    return send(targetting);
}

void BattleController::moveSightOnTargetting(int enemyIndex) {
    const BattlePlayer* first = getPlayer(0);
    const bool sameAsFirst = first != nullptr && first->getTarget() == enemyIndex;
    updateTargetMark(sameAsFirst ? -1 : enemyIndex, 0);
}

bool BattleController::sendSkip() {
    if (BattlePlayerLayer* local = view != nullptr ? view->getLocalPanel() : nullptr) local->setTouchEnabled(false);
    if (BattleTicker* ticker = localTicker()) ticker->setMessages({kWaitingForFellowsHint});
    // The view enters its skipping state after the request has really gone out; a refused send
    // returns before that.
    if (!sendRequest("skip")) return false;
    if (view != nullptr) view->skipping();
    return true;
}

bool BattleController::sendVorl(const std::string& phrase, int y) {
    engine::Dictionary* vorl = request("vorl");
    setNumber(vorl, "y", y);
    vorl->set(engine::String::create(phrase), "vorl");
    return send(vorl);
}

int BattleController::yellCost(int target, int point) {
    if (target != kYellAllTarget) return point;
    int cost = point * 3;
    for (int order = 1; order < kParticipants; ++order) {
        const BattleCharacterLayer* fellow = view != nullptr ? view->getPanelOfClientOrder(order) : nullptr;
        if (fellow != nullptr && fellow->getHp() <= 0) --cost;
    }
    return cost;
}

bool BattleController::sendYell(int target, int point) {
    // A yell of zero points is refused. The view test also covers the rest of the method and
    // onYellSent, which use view without checking again.
    if (point == 0 || view == nullptr) return false;
    const int cost = yellCost(target, point);
    if (reservedYellPoint < cost) return false;
    // The cost comes off the local reserve before sending, and the setter also refreshes the yell
    // layer. With 5 points reserved and 2 sent to one fellow, 5 - 2 = 3 remain, so a following
    // yell of 4 is refused.
    setReservedYellPoint(view->getPlayerIndexFromClientOrder(0), reservedYellPoint - cost);
    kiv::playSoundEffect(SoundNames::SE_ALE_ALL, false);
    onYellSent(target);
    engine::Dictionary* yell = request("yell");
    setNumber(yell, "target", target);
    setNumber(yell, "point", point);
    return send(yell);
}

// Shows the yell on the panels that receive it. Relies on sendYell having checked view.
void BattleController::onYellSent(int target) {
    if (target != kYellAllTarget) {
        if (BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(target)) panel->startYellAnimation();
        return;
    }
    // Client order 0 is the local player, so the loop starts at 1. Fellows without hit points get
    // no animation.
    for (int order = 1; order < kParticipants; ++order) {
        BattleCharacterLayer* fellow = view->getPanelOfClientOrder(order);
        if (fellow != nullptr && fellow->getHp() > 0) fellow->startYellAnimation();
    }
}

void BattleController::sendResurrect() { sendRequest("resurrect"); }

// Leaves whether or not the request could be sent, so a player with a dead connection can still
// retire. The request comes first because leaving tears down the battle.
void BattleController::sendRetire() {
    sendRequest("retire");
    exitFromBattle(kTipsLayer);
}

// --- Receiving -------------------------------------------------------------------------------------

void BattleController::onMessage(WebSocket*, const WebSocket::Data& data) {
    // Binary, null and negative-length data is ignored. The length test must come before the cast
    // below, which would turn -1 into a huge size.
    if (data.isBinary || data.bytes == nullptr || data.len < 0) return;
    handleFrame(std::string(data.bytes, static_cast<std::size_t>(data.len)));
}

// Sorts a text frame by shape: a bare array is a record, an object with a "record" array is a
// record with optional timing, and another object is a single event. Text that does not parse is
// logged by size and dropped, leaving the battle as it was.
void BattleController::handleFrame(const std::string& text) {
    engine::Ref* parsed = engine::json::parse(text);
    if (parsed == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d Broken frame ignored: %ld[bytes]", __PRETTY_FUNCTION__, __LINE__,
                      static_cast<long>(text.size()));
        return;
    }
    QVLogger::log(QVLogger::Debug, "%s:%d %ld[bytes] : %s", __PRETTY_FUNCTION__, __LINE__,
                  static_cast<long>(text.size()), FrameLog::shownName(frameName(parsed)).c_str());
    if (auto* record = dynamic_cast<engine::Array*>(parsed)) {
        playRecord(record);
        return;
    }
    auto* object = dynamic_cast<engine::Dictionary*>(parsed);
    if (object == nullptr) return;
    if (engine::Array* record = object->getArray("record")) {
        // The watchdog waits for the record's own playing time plus some slack, so a long
        // animation is not taken for a silent server. Without a duration, as with a bare array,
        // the earlier deadline stays in force.
        if (const engine::Number* duration = object->getNumber("duration")) {
            invokeSentinelAfter(kiv::battle::FrameNumbers::milliseconds(duration) + kRecordSentinelSlackMs);
        }
        playRecord(record);
        return;
    }
    playSingleEvent(object);
}

void BattleController::playSingleEvent(engine::Dictionary* message) {
    const engine::String* name = message != nullptr ? message->getString("name") : nullptr;
    if (name == nullptr) return;
    BattleDebugInfoLayer::slideText(name->getString());
    // Handled ahead of the table because it belongs to the keep-alive, not to the battle. Other
    // names without a handler are shown in the debug layer and then ignored.
    if (name->getString() == "pong") {
        onPong(message);
        return;
    }
    const kiv::battle::event::Handler handler = kiv::battle::event::handlerOf(name->getString());
    if (handler == nullptr) return;
    QVLogger::log(QVLogger::Debug, "%s:%d Receive Event: %s", __PRETTY_FUNCTION__, __LINE__, name->getString().c_str());
    handler(this, message);
}

void BattleController::updateVirtualCurrency(const engine::Dictionary* vc) {
    // Both amounts must be present. A message with one of them would otherwise lower the stored
    // total by the missing part, and onDying uses that total to decide whether a resurrection can
    // be offered.
    if (vc == nullptr || vc->getNumber("free_vc") == nullptr || vc->getNumber("paid_vc") == nullptr) return;
    const int freeStones = vc->intValue("free_vc");
    const int paidStones = vc->intValue("paid_vc");
    QVLogger::log(QVLogger::Debug, "%s:%d FREE:%d PAID:%d", __PRETTY_FUNCTION__, __LINE__, freeStones, paidStones);
    if (Player* player = signedInPlayer()) {
        player->setVirtualCurrency(kiv::battle::FrameNumbers::sum(freeStones, paidStones));
    }
}

void BattleController::updateStamina(const engine::Array* participants) {
    Player* player = signedInPlayer();
    if (participants == nullptr || player == nullptr) return;
    const int myId = getMyId();
    for (std::size_t i = 0; i < participants->count(); ++i) {
        const engine::Dictionary* participant = participants->getDictionary(i);
        // An entry without an id falls back to myId + 1, which cannot match. With id 7 the
        // fallback is 8, so the entry is passed over and not taken for the local player.
        if (participant == nullptr || participant->intValue("id", myId + 1) != myId) continue;
        // The time and the value belong together, so both are stored or neither is; a new value
        // with an old time would describe no real moment.
        if (participant->getNumber("stamina_last_updated_at") != nullptr && participant->getNumber("last_stamina") != nullptr) {
            player->setStaminaLastUpdatedAt(participant->intValue("stamina_last_updated_at"));
            player->setStaminaLastUpdatedValue(participant->intValue("last_stamina"));
        }
        return;
    }
}

void BattleController::setReservedYellPoint(int playerIndex, int point) {
    // Other participants' points are ignored, as the reserve is the local player's. The negative
    // test is needed on its own: without it, an index of -1 would be accepted if the view also
    // answered -1 for an unknown local player.
    if (view == nullptr || playerIndex < 0 || playerIndex != view->getPlayerIndexFromClientOrder(0)) return;
    reservedYellPoint = point;
    BattleYellLayer* yell = view->getYellLayer();
    if (yell == nullptr) return;
    yell->setReservedYellPoint(point);
    const BattlePlayer* me = getMySelf();
    // Yelling needs a living local player, at least one reserved point and a first turn already
    // begun. The state is worked out here, when the points are set, so a change of health or turn
    // shows after the next call.
    yell->setYellEnabled(me != nullptr && me->getHp() > 0 && me->getVital() != BattlePlayer::kVitalDead && point > 0 &&
                         turnCount > 0);
}

void BattleController::addPopupLayerToLayerAsChild(std::string title, std::string body) {
    if (view == nullptr) return;
    // The popup gets this controller as its listener; its button comes back through
    // onPopupButtonPushed.
    if (PopupLayer* popup = PopupLayer::create(this, title, body)) view->addChild(popup, kPopupZOrder);
}

void BattleController::failConnection(int errorCode, const std::string& title, const std::string& body) {
    stopPinging();
    // The popup's button leaves the battle; the watchdog must not offer a reconnection over it.
    disarmSentinel();
    // Stored before the popup appears because the button handler picks the exit screen from it:
    // JoinFailed, for example, leads back to the battle list.
    error = errorCode;
    addPopupLayerToLayerAsChild(title, body);
    if (socket != nullptr && socket->getReadyState() != WebSocket::State::CLOSED) {
        // While the flag is up, a close reported from inside close() is ignored by onClose.
        // Otherwise it would replace the stored error with WebSocketError and open the reconnect
        // dialog over the popup. Lowering the flag afterwards lets closes of a later socket count
        // again.
        closingOnPurpose = true;
        socket->close();
        closingOnPurpose = false;
    }
}

void BattleController::onPopupButtonPushed(PopupLayer*, int) { exitFromBattle(exitLayoutOf(error)); }

// --- Participants and enemies ------------------------------------------------------------------------

void BattleController::setPlayers(engine::Array* participants) {
    // Null leaves the participants untouched. Otherwise the order matters: the participants are
    // filled first, the panels are arranged by their user ids, and after that the panels, sights
    // and yell points are set from the filled participants.
    if (participants == nullptr) return;
    std::array<int, kParticipants> userIds{};
    for (int index = 0; index < kParticipants; ++index) {
        BattlePlayer* participant = players[static_cast<std::size_t>(index)];
        const engine::Dictionary* info = participants->getDictionary(static_cast<std::size_t>(index));
        participant->setPlayerInfo(info);
        userIds[static_cast<std::size_t>(index)] = participant->getUserId();
        BattleCharacterLayer* panel = view != nullptr ? view->getPanelOfPlayerIndex(index) : nullptr;
        // A place with no information is an empty seat, shown by a darkened panel.
        if (info == nullptr && panel != nullptr) panel->darken(true);
    }
    if (view == nullptr) return;
    if (BattleYellLayer* yell = view->getYellLayer()) yell->setPlayerIndexesAndNames(participants, getMyId());
    view->arrangePanels(userIds, getMyId());
    for (int index = 0; index < kParticipants; ++index) {
        // The panels are looked up afresh here and not kept from the first loop, since
        // arrangePanels has run in between.
        if (BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index)) panel->setPlayerInfo(getPlayer(index));
    }
    showTargetSights();
    const int localIndex = view->getPlayerIndexFromClientOrder(0);
    const BattlePlayer* local = getPlayer(localIndex);
    // Without a local participant the reserve keeps its old value, and the menu below gets -1 as
    // its room number.
    if (local != nullptr) setReservedYellPoint(localIndex, local->getReservedYellPoint());
    if (engine::Node* deckPopup = view->getDeckInfoPopup()) deckPopup->setVisible(false);
    view->resetFellowZOrder();
    if (BattleMenuLayer* menu = view->getMenuLayer()) menu->setRoomNumber(local != nullptr ? local->getRoomId() : -1);
}

void BattleController::setEnemies(const engine::Array* enemyStates) {
    // Null means no news and keeps the current list, while an empty array clears it.
    if (enemyStates == nullptr) return;
    enemies.clear();
    for (std::size_t i = 0; i < enemyStates->count(); ++i) {
        // Entries that are not dictionaries are left out without a gap: from a state, a null and a
        // state come two enemies, at indexes 0 and 1.
        if (const engine::Dictionary* state = enemyStates->getDictionary(i)) {
            enemies.push_back(kiv::battle::BattleEnemy::fromStatus(state));
        }
    }
}

void BattleController::updateHands(const engine::Array* hands) {
    if (hands == nullptr) return;
    // Hands are matched to participants by index, and surplus ones are ignored.
    for (std::size_t index = 0; index < hands->count() && index < static_cast<std::size_t>(kParticipants); ++index) {
        const engine::Array* hand = hands->getArray(index);
        BattlePlayer* participant = players[index];
        // A hand is taken whole or not at all: it needs exactly three entries, and its owner must
        // be alive by both hit points and vital state. A two-card hand, or one for a fallen
        // participant, leaves the previous hand in place.
        if (hand == nullptr || hand->count() != 3 || participant->getHp() < 1 ||
            participant->getVital() == BattlePlayer::kVitalDead) {
            continue;
        }
        // Tells a real 0 from an entry that is no number, before the values are read as integers.
        if (hand->getNumber(0) == nullptr || hand->getNumber(1) == nullptr || hand->getNumber(2) == nullptr) continue;
        participant->setHand(hand->intValue(0), hand->intValue(1), hand->intValue(2));
    }
}

// Visits all the nodes, so showing the sight on one enemy also takes it off the others. With three
// nodes, index 1 gives hidden, visible, hidden; -1 matches no position and hides that client
// order's sight everywhere.
void BattleController::updateTargetMark(int enemyIndex, int clientOrder) {
    BattleEnemiesLayer* enemiesLayer = view != nullptr ? view->getEnemiesLayer() : nullptr;
    if (enemiesLayer == nullptr) return;
    const std::vector<BattleEnemyNode*>& nodes = enemiesLayer->getEnemyNodes();
    for (std::size_t position = 0; position < nodes.size(); ++position) {
        if (nodes[position] == nullptr || nodes[position]->getTargetMark() == nullptr) continue;
        nodes[position]->getTargetMark()->setSightVisible(clientOrder, static_cast<int>(position) == enemyIndex,
                                                          nodes[position]->getMonsterSize());
    }
}

// Each participant's sight on the living enemy it targets, in its client order's mark.
void BattleController::showTargetSights() {
    BattleEnemiesLayer* enemiesLayer = view != nullptr ? view->getEnemiesLayer() : nullptr;
    if (enemiesLayer == nullptr) return;
    const std::vector<BattleEnemyNode*>& nodes = enemiesLayer->getEnemyNodes();
    for (int index = 0; index < kParticipants; ++index) {
        const int order = view->getPlayerOrderFromPlayerIndex(index);
        const BattlePlayer* participant = getPlayer(index);
        // A negative order means the view has no place for this participant, hence no mark to set.
        if (order < 0 || participant == nullptr) continue;
        for (std::size_t position = 0; position < nodes.size(); ++position) {
            BattleEnemyNode* node = nodes[position];
            if (node == nullptr || node->getTargetMark() == nullptr) continue;
            // A fallen enemy loses the sight even while it is still somebody's target.
            node->getTargetMark()->setSightVisible(
                order, node->getHp() > 0 && static_cast<int>(position) == participant->getTarget(), node->getMonsterSize());
        }
    }
}

// --- Records -----------------------------------------------------------------------------------------

const BattleRecordTable::Entry* BattleController::getEvent(const std::string& name) {
    // Built once, on the first call, and not changed afterwards, so the returned pointers stay
    // valid. If two entries share a name, emplace keeps the first.
    static const std::map<std::string, BattleRecordTable::Entry> kTable = [] {
        std::map<std::string, BattleRecordTable::Entry> copy;
        for (const BattleRecordTable::Entry& entry : BattleRecordTable::entries()) copy.emplace(entry.name, entry);
        return copy;
    }();
    const auto found = kTable.find(name);
    return found != kTable.end() ? &found->second : nullptr;
}

// Appends the event's own action and then a pause of its interval, so the next event waits that
// long after the action ends. An event missing from the table adds neither.
void BattleController::addRecord(std::vector<engine::FiniteTimeAction*>& actions, engine::Dictionary* event) {
    const std::string name = event != nullptr ? event->stringValue("event") : "";
    const BattleRecordTable::Entry* entry = getEvent(name);
    if (entry == nullptr || entry->factory == nullptr) return;
    if (engine::FiniteTimeAction* handler = entry->factory(view, this, event)) {
        actions.push_back(handler);
    }
    // The pause is added even when the factory returned null: an event with nothing to animate
    // still takes its time in the record.
    if (const engine::Number* interval = event->getNumber("interval")) {
        actions.push_back(engine::DelayTime::create(static_cast<float>(kiv::battle::FrameNumbers::seconds(interval))));
    } else {
        QVLogger::log(QVLogger::Debug, "%s:%d WARNING: interval not specified for %s", __PRETTY_FUNCTION__, __LINE__,
                      name.c_str());
    }
}

void BattleController::playRecord(engine::Array* record) {
    // An arriving record shows that the connection works, so the reconnect dialog and indicator go
    // away, even when the record turns out to be empty.
    setReconnectConfirmVisible(false);
    if (view != nullptr) view->showReconnectIndicator(false);
    if (record == nullptr || record->count() == 0 || view == nullptr) return;
    std::vector<engine::FiniteTimeAction*> actions;
    bool holdsDistribute = false;
    for (std::size_t i = 0; i < record->count(); ++i) {
        engine::Dictionary* event = record->getDictionary(i);
        if (event == nullptr || event->getString("event") == nullptr) continue;
        addRecord(actions, event);
        const std::string name = event->stringValue("event");
        if (name == "distribute") holdsDistribute = true;
        if (name == "stage_clear") {
            BattleContinueLayer* dialog = view->getContinueLayer();
            if (dialog != nullptr && dialog->isVisible()) dialog->setVisible(false);
            // Set when the record arrives, not when its animation ends. A close or a death during
            // the closing animation then no longer opens a dialog, and recordEndAction already
            // sees the flag.
            cleared = true;
        }
    }
    phase = holdsDistribute ? HandSelection : Playing;
    // Placed last, so the server hears "ready" once the animations are over. It also means the
    // chain is not empty even if no event in the record was known.
    actions.push_back(recordEndAction(holdsDistribute));
    runRecordChain(actions);
    purgeUnusedCaches();
}

// A clear takes precedence: a record with both "distribute" and "stage_clear" leaves the battle
// and does not ask for the fight. Without a clear, a dealt hand is answered with ready for
// "battle" and other records with ready for "distribute".
engine::FiniteTimeAction* BattleController::recordEndAction(bool holdsDistribute) {
    if (cleared) return engine::CallFunc::create([this] { disconnectByStageClear(); });
    if (holdsDistribute) return engine::CallFunc::create([this] { sendReadyForBattle(); });
    return engine::CallFunc::create([this] { sendReadyForDistribute(); });
}

void BattleController::runRecordChain(const std::vector<engine::FiniteTimeAction*>& actions) {
    if (view->getActionByTag(recordChainTag) != nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d \n* * * * * *\nSTOP RECORD\n* * * * * *", __PRETTY_FUNCTION__, __LINE__);
        // A record that comes while another is playing replaces it. The old chain is cut before
        // its end action, so its ready request is not sent and the new chain sends the one that
        // counts.
        view->stopActionByTag(recordChainTag);
    }
    ++recordChainTag;
    engine::Sequence* chain = engine::Sequence::create(actions);
    chain->setTag(recordChainTag);
    view->runAction(chain);
}

// Lets go of frames and textures that nothing but the caches still holds, once per played record.
// The frames go first because a cached frame keeps its texture in use. The time spent is logged,
// since this happens on the way of the animation.
void BattleController::purgeUnusedCaches() {
    const std::int64_t start = kiv::nowInMsec();
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    QVLogger::log(QVLogger::Debug, "%s:%d WARN! %lldmsec consume to release!", __PRETTY_FUNCTION__, __LINE__,
                  static_cast<long long>(kiv::nowInMsec() - start));
}

// --- Keep-alive and watchdog ---------------------------------------------------------------------------

void BattleController::startPingPong() {
    // Both callbacks are in place before the pings start. Opening a new socket comes through here
    // again, which restarts the pings that the reconnect dialog had stopped.
    pingPong.setPingSender([this](long sequence) { sendPing(sequence); });
    pingPong.setTimeoutCallback([this] { onPingTimeout(); });
    pingPong.startPinging(kPingPeriodMs, kPingTimeoutMs);
}

void BattleController::stopPinging() { pingPong.stop(); }

void BattleController::onPong(const engine::Dictionary* pong) {
    const engine::Number* sequence = pong != nullptr ? pong->getNumber("sequence") : nullptr;
    if (sequence == nullptr) return;
    const std::uint64_t clientDate = now();
    const std::uint64_t pingTime = pingPong.onPong(static_cast<long>(sequence->int64Value()), clientDate);
    if (const engine::Number* date = pong->getNumber("date")) {
        const long long serverDate =
            kiv::battle::FrameNumbers::dateMs(date->doubleValue(), static_cast<std::int64_t>(clientDate));
        // Estimates how far the server's clock is ahead, adding half the ping time for the way
        // back. Server 10000, ping 200 and client 10050 give 10000 + 100 - 10050 = 50 ms. The
        // result is logged and changes nothing in the battle.
        const long long difference =
            serverDate + static_cast<long long>(pingTime / 2) - static_cast<long long>(clientDate);
        QVLogger::log(QVLogger::Debug, "%s:%d \n----\n SERVER DATE:%lld CLIENT DATE:%lld DATEDIFF:%lld \n----",
                      __PRETTY_FUNCTION__, __LINE__, serverDate, static_cast<long long>(clientDate), difference);
    }
    BattleDebugInfoLayer::pingIndicate(pingTime);
}

// Reports the timeout and does no more; offering a reconnection is left to the socket's callbacks
// and the watchdog.
void BattleController::onPingTimeout() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    BattleDebugInfoLayer::redAlert("PING TIME OUT");
}

void BattleController::invokeSentinelAfter(std::uint64_t milliseconds) {
    // The cap comes before the addition, so a huge duration in a frame can neither put the
    // watchdog off for good nor wrap the sum round to a time already past.
    milliseconds = std::min(milliseconds, kLongestSentinelMs);
    // Replaces the earlier deadline and does not add to it: called at 1000 with 5000, it gives
    // 6000 whatever was set before.
    sentinelDeadline = now() + milliseconds;
    QVLogger::log(QVLogger::Debug, "%s:%d SENTINEL AFTER %lld", __PRETTY_FUNCTION__, __LINE__,
                  static_cast<long long>(milliseconds));
}

void BattleController::sentinel(float) {
    const std::uint64_t current = now();
    // Signed, so a late tick counts below zero: deadline 1000 at time 1500 gives -500, shown as
    // -0.5 seconds, where unsigned numbers would wrap to a huge value.
    const long long left = static_cast<long long>(sentinelDeadline) - static_cast<long long>(current);
    BattleDebugInfoLayer::sentinelIndicate(static_cast<float>(left) / 1000.0f);
    // A deadline of 0 means disarmed. Without that test, a controller that has not connected yet
    // would raise the alarm on its first tick.
    if (sentinelDeadline == 0 || current < sentinelDeadline) return;
    QVLogger::log(QVLogger::Debug, "%s:%d SENTINEL", __PRETTY_FUNCTION__, __LINE__);
    // Disarmed before the dialog opens, so one deadline raises one alarm and not another on each
    // following tick.
    sentinelDeadline = 0;
    BattleDebugInfoLayer::redAlert("SENTINEL");
    setReconnectConfirmVisible(true);
}

void BattleController::setReconnectConfirmVisible(bool visible) {
    BattleReconnectConfirmLayer* dialog = view != nullptr ? view->getReconnectConfirmLayer() : nullptr;
    if (!visible) {
        if (dialog != nullptr) dialog->setVisible(false);
        return;
    }
    // Pings stop while the player decides. Hiding the dialog returns above and does not start them
    // again; onOpen does that for a new connection.
    stopPinging();
    if (dialog != nullptr) {
        dialog->setCancelCallback([this] { exitFromBattle(kTipsLayer); });
        dialog->setReconnectCallback([this] { reconnect(); });
        dialog->setVisible(true);
    }
    if (view != nullptr) view->showReconnectIndicator(false);
}

void BattleController::reconnect() {
    if (view != nullptr) {
        // Must be set before connecting, as sendFirstRequest reads it when the socket opens.
        view->setInitializeType(BattleLayer::ReconnectBattle);
        view->showReconnectIndicator(true);
    }
    connectToServer();
    // Covers the attempt itself: if the socket has not opened when this runs out, the dialog is
    // offered again. An opening in time replaces this deadline with the one set in onOpen.
    invokeSentinelAfter(kReconnectSentinelMs);
}

// --- Death and exits ---------------------------------------------------------------------------------------

void BattleController::onDying() {
    // A death in a stage already won costs nothing. Otherwise the stones decide: fewer than
    // kResurrectionStones, or no signed-in player, which counts as 0, ends the game, while enough
    // of them bring up the continue dialog.
    if (cleared) return;
    Player* player = signedInPlayer();
    const int stones = player != nullptr ? player->getVirtualCurrency() : 0;
    if (stones < kResurrectionStones) {
        gameover();
        return;
    }
    BattleContinueLayer* dialog = view != nullptr ? view->getContinueLayer() : nullptr;
    if (dialog == nullptr) return;
    dialog->setVirtualCurrency(stones);
    // The dialog gets its stone count now but appears after the delay, which leaves a moment to
    // see the fall.
    dialog->runAction(engine::Sequence::create(engine::DelayTime::create(kContinueDialogDelaySeconds), engine::Show::create()));
}

void BattleController::gameover() {
    // Raised first, so that a socket closing during the animation is not treated as a lost
    // connection. Stopping the watchdog keeps the reconnect dialog away for the same reason.
    over = true;
    unschedule(static_cast<engine::SEL_SCHEDULE>(&BattleController::sentinel));
    if (view != nullptr) view->startGameOverAnimation();
    scheduleExitAfterGameOver();
}

void BattleController::scheduleExitAfterGameOver() {
    // A repeating timer by its arguments, but it fires once: exitFromBattle unschedules everything
    // of this controller.
    getScheduler()->schedule([this](float) { exitFromBattle(kTipsLayer); }, this, kGameOverExitSeconds, false,
                             kExitScheduleKey);
}

// Runs as the last action of the record that cleared the stage, so the clear animation has played
// out. The socket is not closed here; it goes with the controller.
void BattleController::disconnectByStageClear() {
    unschedule(static_cast<engine::SEL_SCHEDULE>(&BattleController::sentinel));
    exitFromBattle(kTipsLayer);
}

void BattleController::exitFromBattle(std::string layoutName) {
    // Several ways out can coincide, such as a retire during the game over delay. The first one
    // decides the screen and the rest are logged and dropped, so the scene is replaced once.
    if (exiting) {
        QVLogger::log(QVLogger::Debug, "%s:%d already leaving; %s dropped", __PRETTY_FUNCTION__, __LINE__,
                      layoutName.c_str());
        return;
    }
    exiting = true;
    engine::Director* director = engine::Director::getInstance();
    // Input may have been switched off during the battle, and the dispatcher belongs to the
    // director, so the next screen would inherit that and ignore touches.
    director->getEventDispatcher()->setEnabled(true);
    // Ends the watchdog and the game over timer together, so neither calls back while the fade is
    // running.
    getScheduler()->unscheduleAllForTarget(this);
    stopPinging();
    QVScene* scene = QVScene::create();
    if (scene == nullptr) return;
    // A layout that cannot be read leaves the new scene without content, but the battle is left
    // all the same.
    if (engine::Node* screen = kiv::createNodeFromCCB(layoutName)) {
        scene->addChild(screen);
    } else {
        QVLogger::log(QVLogger::Debug, "%s:%d %s cannot be read", __PRETTY_FUNCTION__, __LINE__, layoutName.c_str());
    }
    director->replaceScene(engine::TransitionFade::create(kExitFadeSeconds, scene));
}
