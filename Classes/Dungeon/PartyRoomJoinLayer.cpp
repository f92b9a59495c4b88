/*
 * Asks the server to let the player into a room and turns the answer into the next screen.
 * onNodeLoaded() makes the request, the first onEnter() sends it, and requestCompleted() passes
 * the status to answer(). That leads to the room screen, the stamina prompt or a popup whose
 * button calls goBack(); the prompt's callbacks lead to the room, the shop or back. Room number
 * and return layout have to be set before the layer is entered.
 */
#include "Classes/Dungeon/PartyRoomJoinLayer.h"

#include "Classes/API/JoinPartyRoom.h"
#include "Classes/Dungeon/DungeonEntrySupport.h"
#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"

namespace {

constexpr const char* kPageTitle = "パーティー参加";
constexpr const char* kNoRoomBody = "パーティーは存在しません";

struct Refusal {
    int status;
    const char* title;
    const char* body;
};
// The -5 body carries combining voiced-sound marks (U+3099) after "か" and "て", as the game
// has always shown it.
constexpr Refusal kRefusals[] = {
    {PartyRoomJoinLayer::kNoSuchRoom, "", "パーティーが見つかりません。"},
    {PartyRoomJoinLayer::kBossWave, "乱入に失敗しました", "ボスバトル中です\nボスバトルは乱入できません。"},
    {PartyRoomJoinLayer::kAdventureOver, "", "冒険か\u3099終了しているため参加て\u3099きません。"},
    {PartyRoomJoinLayer::kMaximumStaminaBelowCost, "スタミナが不足しています",
     "参加に必要なスタミナより最大スタミナが少ないため、参加できません。"},
};
// Used for a status absent from the table and for a room screen that could not be made; its own 0
// is not compared with anything.
constexpr Refusal kOtherRefusal = {0, "", "通信エラーが発生しました。"};

}  // namespace

PartyRoomJoinLayer* PartyRoomJoinLayer::create() { return engine::create<PartyRoomJoinLayer>(); }

PartyRoomJoinLayer::PartyRoomJoinLayer() { members_.add("titleHeader", titleHeader).add("mainMenu", mainMenu_); }

PartyRoomJoinLayer::~PartyRoomJoinLayer() {
    if (request_ == nullptr) return;
    // Detached first, since a request still held elsewhere may outlive release() and would report
    // to a deleted layer.
    request_->setDelegate(nullptr);
    request_->release();
}

std::string PartyRoomJoinLayer::getPageTitle() { return kPageTitle; }

bool PartyRoomJoinLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void PartyRoomJoinLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) mainMenu_->setEnableAllMenuItems(false);
    // The reference from new belongs to this layer until the destructor releases it. The null test
    // keeps a second load from replacing and losing it.
    if (request_ == nullptr) request_ = new HomeApi::JoinPartyRoom(this);
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
}

void PartyRoomJoinLayer::onEnter() {
    QVLayer::onEnter();
    // A screen entered again (after a popup scene, say) does not ask a second time.
    if (sent_) return;
    // Set before the checks, so the popup for a missing room number is not repeated on re-entry
    // either.
    sent_ = true;
    if (roomNumber_ == kNoRoomNumber || request_ == nullptr) {
        addPopup("", kNoRoomBody, kNoRoomTag);
        return;
    }
    // Shown before sending; both request callbacks take it away again.
    addActivityIndicator(true, false);
    request_->sendRequest(roomNumber_);
}

// --- Answers ----------------------------------------------------------------------------------

void PartyRoomJoinLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    answer(status);
}

void PartyRoomJoinLayer::answer(int status) {
    if (status == kJoined) {
        transitionToPartyRoom();
        return;
    }
    // A refill can cure this shortage. With a maximum of 30 and a cost of 40 even full stamina
    // falls short, which is why kMaximumStaminaBelowCost is a plain refusal in the table.
    if (status == kStaminaShort) {
        outroWithCallback(this, callfunc_selector(PartyRoomJoinLayer::showNeedStaminaRecover));
        return;
    }
    Refusal refusal = kOtherRefusal;
    for (const Refusal& known : kRefusals) {
        if (known.status == status) refusal = known;
    }
    addPopup(refusal.title, refusal.body, kPopupTagDefault);
}

void PartyRoomJoinLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(this, accessor);
}

void PartyRoomJoinLayer::addPopup(const std::string& title, const std::string& body, PopupTag tag) {
    addPopupLayerAsChild(this, title, body, tag);
}

// Tag and button are ignored, as the refusal popups leave no way but back.
void PartyRoomJoinLayer::onPopupButtonPushed(PopupLayer*, int) { goBack(); }

// --- Ways on ----------------------------------------------------------------------------------

void PartyRoomJoinLayer::transitionToPartyRoom() {
    // roomServer is read from the request, so this has to run after its answer, also when a
    // stamina refill came in between.
    PartyRoomReadyLayer* room = PartyRoomReadyLayer::create(roomNumber_, request_->roomServer);
    if (room == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no party room screen", __PRETTY_FUNCTION__, __LINE__);
        addPopup(kOtherRefusal.title, kOtherRefusal.body, kPopupTagDefault);
        return;
    }
    room->setBackCCB(backLayoutName_);
    kiv::transitionTo(room);
}

void PartyRoomJoinLayer::goBack() {
    // Home is the target when no return layout was set.
    kiv::transitionTo(backLayoutName_.empty() ? std::string(LayoutNames::HomeLayer) : backLayoutName_);
}

void PartyRoomJoinLayer::showNeedStaminaRecover() {
    // The outro has already run, so without a prompt the player would have nothing to press.
    if (DungeonEntrySupport::openStaminaPrompt(*this, this, kStaminaPromptZOrder, 0) == nullptr) goBack();
}

void PartyRoomJoinLayer::onCancelled(DungeonStaminaInfoLayer* prompt) {
    DungeonEntrySupport::removeStaminaPrompt(prompt);
    goBack();
}

void PartyRoomJoinLayer::onStaminaRecoverFailed(DungeonStaminaInfoLayer* prompt) { onCancelled(prompt); }

void PartyRoomJoinLayer::onTransitionToShop(DungeonStaminaInfoLayer* prompt) { DungeonEntrySupport::leaveForShop(prompt); }

// The room the refused answer named; the refill does not ask to join again.
void PartyRoomJoinLayer::onStaminaRecoverSuccess(DungeonStaminaInfoLayer*) { transitionToPartyRoom(); }
