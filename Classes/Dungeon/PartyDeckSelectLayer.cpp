/*
 * Changes the player's current deck from a pager and returns to the scene below. onNodeLoaded
 * prepares the pager and the request, onDecidePushed compares the shown page with the current
 * deck, and only a real change is sent. While the request is out, the activity indicator marks the
 * screen as busy. Success, failure and the back button all end in popToRoom, which lets the scene
 * pop only once.
 */
#include "Classes/Dungeon/PartyDeckSelectLayer.h"

#include "Classes/API/Deck.h"
#include "Classes/DataManager.h"
#include "Classes/DungeonDeckPagingLayer.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/StageNameSprite.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"

namespace {

constexpr const char* kPageTitle = "冒険ユニット確認";

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

}  // namespace

PartyDeckSelectLayer* PartyDeckSelectLayer::create() { return engine::create<PartyDeckSelectLayer>(); }

PartyDeckSelectLayer::PartyDeckSelectLayer() {
    members_.add("pagingLayer", pagingLayer_)
        .add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("stageNameSprite", stageNameSprite_)
        .add("mainStatus", mainStatus_);
}

PartyDeckSelectLayer::~PartyDeckSelectLayer() {
    if (request_ == nullptr) return;
    // The request may be held elsewhere too, so it must lose its pointer to this screen before the
    // screen's own reference is released.
    request_->setDelegate(nullptr);
    request_->release();
}

std::string PartyDeckSelectLayer::getPageTitle() { return kPageTitle; }

bool PartyDeckSelectLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> PartyDeckSelectLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<PartyDeckSelectLayer>(this, name,
                                                     {{"onDecidePushed", &PartyDeckSelectLayer::onDecidePushed}});
}

void PartyDeckSelectLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(PartyDeckSelectLayer::backToPartyRoom));
    }
    if (pagingLayer_ != nullptr) pagingLayer_->setupDeckLayer(this);
    if (mainMenu_ != nullptr) mainMenu_->setEnableAllMenuItems(false);
    if (mainStatus_ != nullptr) mainStatus_->setEnabled(false);
    // Made once even if the layout reports loading again; a second request would leak the first.
    // onDecidePushed relies on it being there.
    if (request_ == nullptr) request_ = new HomeApi::Deck(this);
}

void PartyDeckSelectLayer::setStage(const Dungeon::Stage& stage) {
    if (stageNameSprite_ != nullptr) stageNameSprite_->setStage(stage.name, stage.areaName, stage.isHard);
}

void PartyDeckSelectLayer::onTouchPagingLayer(int, PagingContentLayer*, int) {}

void PartyDeckSelectLayer::onScrollTo(int pageIndex) {
    if (pagingLayer_ != nullptr) pagingLayer_->updateAllowVisible(pageIndex);
}

void PartyDeckSelectLayer::onDecidePushed(engine::Ref*, engine::Control::EventType) {
    // A second push is ignored once the scene has popped or while a save is running, so
    // previousDeckIndex_ cannot be overwritten with the unsaved choice.
    if (popped_ || getActivityIndicator() != nullptr) return;
    previousDeckIndex_ = player()->getCurrentDeckIndex();
    const int shown = pagingLayer_ != nullptr ? pagingLayer_->getPageIndex() : previousDeckIndex_;
    // With deck 2 current and page 2 shown, the screen leaves without a request. With page 4
    // shown, 2 is remembered, 4 becomes current and the decks are sent; a failure puts 2 back.
    // Without a pager the current deck counts as shown.
    if (shown == previousDeckIndex_) {
        outroWithCallback(this, callfunc_selector(PartyDeckSelectLayer::backToPartyRoom));
        return;
    }
    addActivityIndicator(true, false);
    // The new index is set before sending, so the player data already holds the choice when the
    // request starts.
    player()->setCurrentDeckIndex(shown);
    request_->sendDecks();
}

void PartyDeckSelectLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    // Only status 1 counts as saved; any other answer takes the same path as a failed request.
    if (status != 1) {
        saveFailed();
        return;
    }
    outroWithCallback(this, callfunc_selector(PartyDeckSelectLayer::backToPartyRoom));
}

void PartyDeckSelectLayer::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    saveFailed();
}

// The form with a response body gives the same result, as the body is not used.
void PartyDeckSelectLayer::requestFailed(HomeApiAccessor* accessor, int code, engine::Dictionary*) {
    requestFailed(accessor, code);
}

// The room reports the deck before with "change_deck"; the request forgets this screen before
// the pop, so that nothing it answers later reaches a screen gone.
void PartyDeckSelectLayer::saveFailed() {
    // requestFailed arrives here with the indicator still up, while requestCompleted has already
    // removed it.
    removeActivityIndicator(true);
    player()->setCurrentDeckIndex(previousDeckIndex_);
    popToRoom();
}

void PartyDeckSelectLayer::backToPartyRoom() { popToRoom(); }

void PartyDeckSelectLayer::popToRoom() {
    // The outro's callback and forceTransitionToBattle can both come here. A second popScene would
    // take away the room's scene as well, so the flag is set before anything else.
    if (popped_) return;
    popped_ = true;
    if (request_ != nullptr) request_->setDelegate(nullptr);
    engine::Director::getInstance()->popScene();
}

void PartyDeckSelectLayer::forceTransitionToBattle() {
    // A running save is left to finish, since its answer leads back to the room in either case.
    if (getActivityIndicator() != nullptr) return;
    // popToRoom clears the delegate, so a null one means that the screen has already left.
    if (request_ != nullptr && request_->getDelegate() != nullptr) backToPartyRoom();
}
