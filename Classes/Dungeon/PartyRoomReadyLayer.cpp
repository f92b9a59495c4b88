/*
 * Runs the waiting room of a party from joining to the start of the battle. Entering connects to
 * the room server, the opened connection sends "join", and each message that carries a room
 * refreshes room_, from which updateRoom redraws the slots and menus. Buttons send commands and
 * mostly leave the visible change to the server's next message. A "go" leads to the battle, by way
 * of deferredGo_ if the deck screen is on top. The leaving_ flag lets just one transition win, and
 * onEnter clears it when the screen comes back.
 */
#include "Classes/Dungeon/PartyRoomReadyLayer.h"

#include <cstdio>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Classes/Battle/BattleLayer.h"
#include "Classes/Chat/ChatBar.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonEntryLayer.h"
#include "Classes/Dungeon/PartyDeckSelectLayer.h"
#include "Classes/Dungeon/PartyNumberCopy.h"
#include "Classes/Dungeon/PartyRoomInvitationPopup.h"
#include "Classes/Dungeon/PartyRoomNode.h"
#include "Classes/Dungeon/PartyRoomPopupLayer.h"
#include "Classes/Dungeon/PartyRoomWsWrapper.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/LobiLink.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/QVScene.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/StageNameSprite.h"
#include "Classes/TitleHeader.h"
#include "Classes/UserInfoPopupLayer.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/core/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "プレイヤー募集中";
constexpr const char* kIntroTimeline = "Intro";
// These two are compared with the client's connection state on entering: closed connects, open
// sends the deck. In any other state onEnter does neither.
constexpr int kClosed = 3;
constexpr int kOpen = 1;
constexpr engine::Color3B kDisabledGrey(128, 128, 128);

struct JoinRefusal {
    int status;
    const char* body;
};
// Refused joins and the text told for each: -1 no such party, -2 already four members, -3 no
// return to a battle once joined. A status outside this table raises no dialog.
constexpr JoinRefusal kJoinRefusals[] = {
    {-1, "パーティーが見つかりません。"},
    {-2, "すでにパーティーメンバーが4人います。"},
    {-3, "一度参加した戦闘には復帰できません。"},
};

void show(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

// Gives an empty string when the key is missing or its value is not a string. The document must be
// a JSON object, since FindMember requires one.
std::string textOf(const rapidjson::Document& document, const char* key) {
    const auto found = document.FindMember(key);
    return found != document.MemberEnd() && found->value.IsString() ? found->value.GetString() : "";
}

}  // namespace

PartyRoomReadyLayer* PartyRoomReadyLayer::create() { return engine::create<PartyRoomReadyLayer>(); }

// Builds the screen from its layout and then sets the room. Use this or call setPartyRoom before
// showing the screen, because onEnter connects to the server stored there. Null when the layout
// gives no such screen.
PartyRoomReadyLayer* PartyRoomReadyLayer::create(int roomNumber, const std::string& roomServer) {
    auto* screen = dynamic_cast<PartyRoomReadyLayer*>(kiv::createNodeFromCCB(LayoutNames::PartyRoomReadyLayer));
    if (screen == nullptr) return nullptr;
    screen->setPartyRoom(roomNumber, roomServer);
    return screen;
}

PartyRoomReadyLayer::PartyRoomReadyLayer() {
    members_.add("stageNameSprite", stageNameSprite_)
        .add("titleHeader", titleHeader)
        .add("lobiButton", lobiButton_)
        .add("hostGoButton", hostGoButton_)
        .add("hostCancelButton", hostCancelButton_)
        .add("raidCancelButton", raidCancelButton_)
        .add("guestGoButton", guestGoButton_)
        .add("guestCancelButton", guestCancelButton_)
        .add("bmNoLabel", bmNoLabel_)
        .add("roomNode1", roomNodes_[0])
        .add("roomNode2", roomNodes_[1])
        .add("roomNode3", roomNodes_[2])
        .add("roomNode4", roomNodes_[3])
        .add("menuHost", menuHost_)
        .add("menuGuest", menuGuest_)
        .add("menuEntry", menuEntry_)
        .add("mainMenu", mainMenu_)
        .add("mainStatus", mainStatus_);
}

PartyRoomReadyLayer::~PartyRoomReadyLayer() {
    // Null when init stopped before making the client.
    if (client_ != nullptr) client_->release();
}

bool PartyRoomReadyLayer::init() {
    if (!QVLayer::init()) return false;
    // Held by the reference that new gives and released in the destructor; it reports back to this
    // screen.
    client_ = new PartyRoomWsWrapper(this);
    return true;
}

std::string PartyRoomReadyLayer::getPageTitle() { return kPageTitle; }

// The empty handler makes the back key do nothing here, so the room is left by its buttons or by a
// dialog.
void PartyRoomReadyLayer::registerBackKeyListener() {
    pushBackKeyListener([] {});
}

// --- Layout binding ---------------------------------------------------------------------------

bool PartyRoomReadyLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> PartyRoomReadyLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<PartyRoomReadyLayer>(this, name,
                                                    {{"onGoPushed", &PartyRoomReadyLayer::onGoPushed},
                                                     {"onCancelPushed", &PartyRoomReadyLayer::onCancelPushed},
                                                     {"onLobiPushed", &PartyRoomReadyLayer::onLobiPushed}});
}

void PartyRoomReadyLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
    // The menu and the status bar are switched off so that the player cannot wander off while
    // still in the room.
    if (mainMenu_ != nullptr) mainMenu_->setEnableAllMenuItems(false);
    if (mainStatus_ != nullptr) mainStatus_->setEnabled(false);
    for (PartyRoomNode* node : roomNodes_) {
        if (node != nullptr) node->setDelegate(this);
    }
    // Takes a function rather than a text because the room number is set only after loading; the
    // message is built from room_ when it is asked for.
    PartyNumberCopy::attach(*this, bmNoLabel_, [this] { return room_.makeInvitaionMessage(); });
}

// Redraws at once, so the number shows before the server has answered.
void PartyRoomReadyLayer::setPartyRoom(int roomNumber, const std::string& roomServer) {
    room_.roomNumber = roomNumber;
    room_.roomServer = roomServer;
    updateRoom();
}

void PartyRoomReadyLayer::setBackCCB(const std::string& layoutName) {
    backLayoutName_ = layoutName;
    QVLogger::log(QVLogger::Debug, "%s:%d back=%s", __PRETTY_FUNCTION__, __LINE__, layoutName.c_str());
}

void PartyRoomReadyLayer::setLobiVisible(bool visible) {
    lobiVisible_ = visible;
    show(lobiButton_, visible);
}

// --- Entering ---------------------------------------------------------------------------------

void PartyRoomReadyLayer::onEnter() {
    QVLayer::onEnter();
    // Also runs on return from the deck screen, which was opened with leaving_ set. It must be
    // cleared before the deferred go is handled, or goToBattle would return without doing
    // anything.
    leaving_ = false;
    // The deck screen is no longer on top. Were this still set, handleGo would defer the same
    // message again.
    deckScreen_ = nullptr;
    if (!deferredGo_.empty()) {
        handleDeferredGo();
    } else if (connectionLost_) {
        // The dialog shown while the deck screen was open stays; its button leaves.
    } else if (client_->getConnectionState() == kClosed) {
        // Stays up through connecting and joining; the "join" answer, an error or a close takes it
        // down.
        addActivityIndicator(true, false);
        client_->connect(room_.roomServer);
    } else if (client_->getConnectionState() == kOpen) {
        engine::Dictionary* command = engine::Dictionary::create();
        // Coming back with the connection still open, the player may have picked another deck, so
        // the server is told the current index.
        command->set(engine::Number::create(DataManager::sharedDataManager()->getPlayer()->getCurrentDeckIndex()),
                     "deck");
        client_->sendCommand("change_deck", command);
    }
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        if (manager->hasSequence(kIntroTimeline)) manager->runAnimationsForSequenceNamed(kIntroTimeline);
    }
}

// --- The room server --------------------------------------------------------------------------

void PartyRoomReadyLayer::onOpenPartyRoom() {
    // A fresh connection knows nothing of the room, so joining is the first command sent on it.
    engine::Dictionary* command = engine::Dictionary::create();
    command->set(engine::Number::create(room_.roomNumber), "room_id");
    client_->sendCommand("join", command);
}

// Handles the event first and then the room that may come with it. A message without a room object
// leaves room_ and the screen as they were.
void PartyRoomReadyLayer::onMessagePartyRoom(const std::string& event, const rapidjson::Document& document) {
    const int status = PartyRoomWsWrapper::statusOf(document);
    if (event == "join") {
        removeActivityIndicator(true);
        for (const JoinRefusal& refusal : kJoinRefusals) {
            if (refusal.status == status) connectionErrorDialog(refusal.body);
        }
    } else if (event == "go" && status != 1) {
        // The go was refused because the event is over. The host would otherwise return to the
        // entry screen of that stage, so the stage id is zeroed and transitionBack falls through
        // to the area selection. A raid room still goes to the raid selection.
        backLayoutName_ = LayoutNames::DungeonAreaSelectLayer;
        room_.stage.id = 0;
        addTopPopup(kEventEndedTitle, kEventEndedBody, kLeaveTag);
    } else if (event == "go") {
        handleGo(document);
    } else if (event == "dissolve") {
        addTopPopup("", kDissolvedBody, kDissolvedTag);
    }
    const auto found = document.FindMember("room");
    if (found != document.MemberEnd() && found->value.IsObject()) {
        room_.readRoom(found->value);
        updateRoom();
    }
}

// With the deck screen on top the battle cannot start from here. The message is stored, the deck
// screen is told to close, and onEnter picks the message up again.
void PartyRoomReadyLayer::handleGo(const rapidjson::Document& document) {
    if (deckScreen_ != nullptr) {
        deferGo(document);
        PartyDeckSelectLayer* deckScreen = deckScreen_;
        // Cleared before the call, so that a further "go" is not sent to a deck screen already
        // closing.
        deckScreen_ = nullptr;
        deckScreen->forceTransitionToBattle();
        return;
    }
    const auto started = document.FindMember("started");
    // Counts as under way only when "started" is the boolean true; a missing or differently typed
    // value enters as a new battle with the party.
    const bool underWay = started != document.MemberEnd() && started->value.IsBool() && started->value.GetBool();
    goToBattle(textOf(document, "battle_server"), textOf(document, "battle_id"),
               underWay ? BattleLayer::JoinBattle : BattleLayer::EntryWithParty);
}

// Keeps the message as text because the document belongs to the caller and may be gone by the time
// this screen is entered again.
void PartyRoomReadyLayer::deferGo(const rapidjson::Document& document) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    document.Accept(writer);
    deferredGo_ = text.GetString();
}

void PartyRoomReadyLayer::handleDeferredGo() {
    rapidjson::Document document;
    document.Parse(deferredGo_.c_str());
    // Emptied before handling, so the message is used once and a later onEnter takes its normal
    // path. Text that does not parse to an object is dropped.
    deferredGo_.clear();
    if (document.HasParseError() || !document.IsObject()) return;
    handleGo(document);
}

void PartyRoomReadyLayer::onErrorPartyRoom(int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    connectionErrorDialog(kConnectionLostBody);
}

void PartyRoomReadyLayer::onClosePartyRoom() {
    removeActivityIndicator(true);
    connectionErrorDialog(kConnectionLostBody);
}

// Ends the session for refusals, errors and closes alike. Once connectionLost_ is set, onEnter
// neither reconnects nor sends the deck, and the popup's button is the way out.
void PartyRoomReadyLayer::connectionErrorDialog(const std::string& body) {
    addTopPopup("", body, kLeaveTag);
    connectionLost_ = true;
    client_->userRequestsDisconnect();
}

void PartyRoomReadyLayer::addTopPopup(const std::string& title, const std::string& body, PopupTag tag) {
    PopupLayer* popup = PopupLayer::create(this, title, body);
    if (popup != nullptr) addChild(popup, kTopZOrder, tag);
}

// --- The battle -------------------------------------------------------------------------------

void PartyRoomReadyLayer::goToBattle(const std::string& battleServer, const std::string& battleId,
                                     int initializeType) {
    // Drops a second "go", or one that arrives after the player has begun to leave.
    if (leaving_) return;
    leaving_ = true;
    // The battle screen is built from the stage, so the server and battle id have to be stored in
    // it first.
    room_.stage.battleId = battleId;
    room_.stage.battleServer = battleServer;
    const auto type = static_cast<BattleLayer::BattleInitializeType>(initializeType);
    if (!kiv::transitionWithFade(BattleLayer::createBattleLayer(room_.stage, type), kBattleFadeSeconds)) {
        QVLogger::log(QVLogger::Debug, "%s:%d no battle screen", __PRETTY_FUNCTION__, __LINE__);
    }
}

// --- The redraw -------------------------------------------------------------------------------

void PartyRoomReadyLayer::updateRoom() {
    if (stageNameSprite_ != nullptr) {
        stageNameSprite_->setStage(room_.stage.name, room_.stage.areaName, room_.stage.isHard);
    }
    if (bmNoLabel_ != nullptr) {
        char number[16];
        // Pads to six digits: room 1234 reads "001234". A longer number is not cut, and 16 bytes
        // hold any 32-bit int with its sign and terminator.
        std::snprintf(number, sizeof number, "%06d", room_.roomNumber);
        bmNoLabel_->setString(number);
    }
    const bool ownIsHost = room_.ownIndex == 0;
    for (std::size_t slot = 0; slot < roomNodes_.size(); ++slot) {
        PartyRoomNode* node = roomNodes_[slot];
        if (node == nullptr) continue;
        node->setEmpty();
        // Slots past the member list get a default member. With two members, slots 0 and 1 show
        // them and slots 2 and 3 get the default.
        node->setPartyRoomMember(slot < room_.members.size() ? room_.members[slot] : PartyRoomData::Member{}, ownIsHost);
    }
    redrawMenus();
}

// Shows one of three menus: the entry menu when the room is no longer waiting, otherwise the
// host's or the guest's. Index 0 in the member list is the host.
void PartyRoomReadyLayer::redrawMenus() {
    if (!room_.isWaiting()) {
        show(menuGuest_, false);
        show(menuHost_, false);
        show(menuEntry_, true);
        return;
    }
    const bool ownIsHost = room_.ownIndex == 0;
    show(menuGuest_, !ownIsHost);
    show(menuHost_, ownIsHost);
    show(menuEntry_, false);
    // The same isReady works in opposite ways: once it is true the guest's go button is disabled,
    // while the host's becomes usable.
    if (guestGoButton_ != nullptr) guestGoButton_->setEnabled(!room_.isReady());
    if (!ownIsHost) return;
    const bool raid = room_.raidTeamId != 0;
    // A raid room swaps in its own cancel button, so exactly one of the two is visible to the
    // host.
    show(raidCancelButton_, raid);
    show(hostCancelButton_, !raid);
    if (hostGoButton_ != nullptr) {
        const bool ready = room_.isReady();
        hostGoButton_->setEnabled(ready);
        // The colour is set both ways, because the grey would otherwise stay after the button is
        // enabled again.
        hostGoButton_->setColor(ready ? engine::Color3B::WHITE : kDisabledGrey);
    }
}

// --- Buttons ----------------------------------------------------------------------------------

void PartyRoomReadyLayer::onGoPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    const bool guest = room_.ownIndex != 0;
    // Asks first only when the host starts a waiting room in which not all are ready. Guests, and
    // anyone in a room past waiting, send at once.
    if (!room_.isWaiting() || guest || room_.isAllReady()) {
        sendReady();
        return;
    }
    showConfirmation();
}

void PartyRoomReadyLayer::showConfirmation() {
    auto* popup = dynamic_cast<PartyRoomPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::PartyRoomPopupLayer));
    if (popup == nullptr) return;
    popup->setDelegate(this);
    addChild(popup, kTopZOrder, kConfirmTag);
}

// Guests and the host send the same command without arguments.
void PartyRoomReadyLayer::sendReady() { client_->sendCommand("ready", engine::Dictionary::create()); }

void PartyRoomReadyLayer::onPopupButtonPushed(PopupLayer* popup, int buttonIndex) {
    if (popup == nullptr) return;
    // Index 0 is the confirmation's centre button; closing it gives 1 and sends nothing. For the
    // dissolved and leave popups any button goes back.
    if (popup->getTag() == kConfirmTag && buttonIndex == 0) {
        sendReady();
    } else if (popup->getTag() == kDissolvedTag || popup->getTag() == kLeaveTag) {
        transitionBack();
    }
}

void PartyRoomReadyLayer::onCancelPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    if (leaving_) return;
    // Disconnects before the outro plays, while the screen changes only after it. By then a "go"
    // may have set leaving_, in which case transitionBack does nothing.
    client_->userRequestsDisconnect();
    animationWithCallback([this] { transitionBack(); }, kOutroTimeline);
}

void PartyRoomReadyLayer::onLobiPushed(engine::Ref*, engine::Control::EventType) {
    kiv::lobi::openLobi(kiv::lobi::LobiType::Group);
}

// --- Leaving ----------------------------------------------------------------------------------

void PartyRoomReadyLayer::transitionBack() {
    if (leaving_) return;
    leaving_ = true;
    // The target is chosen in order: a raid room returns to the raid selection, a host with a
    // known stage to its entry screen, and the rest to the layout set by the opener. A guest whose
    // opener set none lands on the home screen.
    if (room_.raidTeamId != 0) {
        kiv::transitionTo(LayoutNames::RaidSelect);
        return;
    }
    if (room_.ownIndex == 0 && room_.stage.id != 0) {
        // When no entry screen can be made, the host falls through to the back layout as well.
        if (DungeonEntryLayer* entry = DungeonEntryLayer::createEntryLayer(room_.stage)) {
            kiv::transitionTo(entry);
            return;
        }
    }
    kiv::transitionTo(backLayoutName_.empty() ? std::string(LayoutNames::HomeLayer) : backLayoutName_);
}

// --- The deck change, the invitation and the profile ------------------------------------------

void PartyRoomReadyLayer::openChangeDeck(PartyRoomNode*) {
    if (leaving_) return;
    animationWithCallback([this] { pushDeckScreen(); }, kOutroTimeline);
}

void PartyRoomReadyLayer::pushDeckScreen() {
    // Checked again because a "go" may have started the battle while the outro was playing.
    if (leaving_) return;
    // Stays set while the deck screen is on top, which blocks other transitions from underneath;
    // onEnter clears it on return.
    leaving_ = true;
    auto* deckScreen = dynamic_cast<PartyDeckSelectLayer*>(kiv::createNodeFromCCB(LayoutNames::PartyDeckSelectLayer));
    QVScene* scene = deckScreen != nullptr ? QVScene::create() : nullptr;
    if (scene == nullptr) {
        // Nothing was pushed, so onEnter will not run to clear the flag. Left set, it would block
        // every later way out.
        leaving_ = false;
        return;
    }
    deckScreen->setStage(room_.stage);
    // Remembered so that a "go" arriving meanwhile can close the deck screen; onEnter forgets it
    // again.
    deckScreen_ = deckScreen;
    scene->addChild(deckScreen);
    // Pushed rather than replaced: this screen stays alive below with its connection and keeps
    // receiving room messages.
    engine::Director::getInstance()->pushScene(scene);
}

void PartyRoomReadyLayer::openInvitePop(PartyRoomNode*) {
    // The room may have filled since the slot was drawn, so this is checked at the press.
    if (room_.isMembersFull()) {
        addPopupLayerAsChild("", kMembersFullBody, kPopupTagDefault);
        return;
    }
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (PartyRoomInvitationPopup* popup = PartyRoomInvitationPopup::createInvitationPopup(room_, this)) addChild(popup);
}

void PartyRoomReadyLayer::onInvitationPostSuccess() {
    // Opens the chat after the invitation has been posted.
    if (mainMenu_ != nullptr && mainMenu_->getChatBar() != nullptr) mainMenu_->getChatBar()->openChat();
}

// Finds the slot by comparing pointers, since a node does not know its own position; -1 when it is
// not one of these nodes.
int PartyRoomReadyLayer::slotOf(const PartyRoomNode* node) const {
    for (std::size_t slot = 0; slot < roomNodes_.size(); ++slot) {
        if (roomNodes_[slot] == node) return static_cast<int>(slot);
    }
    return -1;
}

void PartyRoomReadyLayer::openMemberDeckPop(PartyRoomNode* node) {
    const int slot = slotOf(node);
    // Refuses a slot without a member: with two members, slot 2 returns here instead of reading
    // past the list.
    if (slot < 0 || slot >= static_cast<int>(room_.members.size())) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    auto* profile = dynamic_cast<UserInfoPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::UserInfoPopupLayer));
    if (profile == nullptr) return;
    addChild(profile);
    profile->findUser(room_.members[static_cast<std::size_t>(slot)].userId);
}
