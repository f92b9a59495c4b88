/*
 * Lets the player confirm a deck for joining an existing battle, then sends the entry.
 * createEntryLayer loads the layout, which binds and sets up the nodes, and then stores the battle
 * that the later steps read. The decision saves the shown deck and plays the outro, which ends in
 * the entry request or, when stamina is short, in the refill prompt; a successful refill leads on
 * to the same request. The answer can open the battle or the prompt again, and going back leads to
 * the battle list.
 */
#include "Classes/Dungeon/DungeonUniteEntryLayer.h"

#include "Classes/API/BattleEntry.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonEntrySupport.h"
#include "Classes/Dungeon/DungeonStaminaInfoLayer.h"
#include "Classes/DungeonDeckPagingLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/StageNameSprite.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr const char* kPageTitle = "冒険ユニット確認";
// The decision button sits halfway between the pager's foot and this height above the bottom.
constexpr float kPagerHalfHeight = 259;
constexpr float kButtonFloor = 140;
// Given to the prompt as its tag; this screen works with the prompt through the pointer its
// delegate calls bring.
constexpr int kNoPromptTag = -1;

using Support = DungeonEntrySupport;

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

}  // namespace

DungeonUniteEntryLayer* DungeonUniteEntryLayer::create() { return engine::create<DungeonUniteEntryLayer>(); }

// Null when the layout gives no root of this type. The battle is set only after loading, so
// onNodeLoaded must not rely on battle_.
DungeonUniteEntryLayer* DungeonUniteEntryLayer::createEntryLayer(const HomeApi::JoinableBattle& battle) {
    auto* screen = dynamic_cast<DungeonUniteEntryLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonUniteEntryLayer));
    if (screen == nullptr) return nullptr;
    screen->setBattle(battle);
    return screen;
}

// The request exists from construction on, which is why the destructor and sendEntry use it
// without a null check.
DungeonUniteEntryLayer::DungeonUniteEntryLayer() : entryRequest_(new HomeApi::BattleEntry(this)) {
    members_.add("mainMenu", mainMenu_)
        .add("deckPagingLayer", deckPagingLayer_)
        .add("bgHolderNode", bgHolderNode_)
        .add("background", background_)
        .add("titleHeader", titleHeader)
        .add("stageNameSprite", stageNameSprite_)
        .add("decisionButton", decisionButton_);
}

DungeonUniteEntryLayer::~DungeonUniteEntryLayer() {
    // An answer still on its way reaches nobody.
    entryRequest_->setDelegate(nullptr);
    entryRequest_->release();
}

std::string DungeonUniteEntryLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool DungeonUniteEntryLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonUniteEntryLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<DungeonUniteEntryLayer>(
        this, name, {{"onDecisionButtonPushed", &DungeonUniteEntryLayer::onDecisionButtonPushed}});
}

void DungeonUniteEntryLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Dungeon);
        mainMenu_->setOutroDoer(this);
        mainMenu_->setSelectedMenuEnabled(true);
        // Keeps the menu above siblings at the default z order 0, whatever their order in the
        // layout.
        mainMenu_->setLocalZOrder(1);
    }
    if (deckPagingLayer_ != nullptr) deckPagingLayer_->setupDeckLayer(this);
    placeDecisionButton();
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(DungeonUniteEntryLayer::onBackPushed));
    }
}

// For a window 960 high the pager's foot is at 480 - 259 = 221, and the button goes halfway
// between 140 and 221, at 180.5. At a height of 798 the foot itself is at 140; in lower windows
// the button would sink below that floor.
void DungeonUniteEntryLayer::placeDecisionButton() {
    if (decisionButton_ == nullptr) return;
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;
    decisionButton_->setPositionY(((windowHeight * 0.5f - kPagerHalfHeight) - kButtonFloor) * 0.5f + kButtonFloor);
}

// Must follow the loading of the layout: before it the name sprite is not bound, so the battle
// would be stored but its name not shown.
void DungeonUniteEntryLayer::setBattle(const HomeApi::JoinableBattle& battle) {
    battle_ = battle;
    if (stageNameSprite_ != nullptr) stageNameSprite_->setStage(battle.stageName, battle.areaName, battle.isHard);
}

// --- Touch ------------------------------------------------------------------------------------

void DungeonUniteEntryLayer::setTouchEnabled(bool enabled) {
    QVLayer::setTouchEnabled(enabled);
    // The button, the menu and the pager are switched along with the layer, so one call covers
    // them all; a node the layout did not bind is skipped.
    if (decisionButton_ != nullptr) decisionButton_->setEnabled(enabled);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(enabled);
    if (deckPagingLayer_ != nullptr) deckPagingLayer_->setEnabled(enabled);
}

// A tap on a page changes nothing on this screen; the deck is taken from the page shown when the
// decision is made.
void DungeonUniteEntryLayer::onTouchPagingLayer(int, PagingContentLayer*, int) {}

void DungeonUniteEntryLayer::onScrollTo(int pageIndex) {
    if (deckPagingLayer_ != nullptr) deckPagingLayer_->updateAllowVisible(pageIndex);
}

// --- The decision -----------------------------------------------------------------------------

bool DungeonUniteEntryLayer::hasStaminaForBattle() const {
    // A helper joins whatever the stamina. Others need at least the cost: with a cost of 10, a
    // stamina of 10 passes and 9 leads to the prompt.
    return battle_.isHelper || player()->getStamina() >= battle_.stamina;
}

void DungeonUniteEntryLayer::onDecisionButtonPushed(engine::Ref*, engine::Control::EventType) {
    // Off before anything else, so that a second push during the outro cannot start another entry.
    setTouchEnabled(false);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Saved before the outro, because sendEntry reads the deck index back from the player.
    if (deckPagingLayer_ != nullptr) player()->setCurrentDeckIndex(deckPagingLayer_->getPageIndex());
    if (!hasStaminaForBattle()) {
        outroWithCallback(this, callfunc_selector(DungeonUniteEntryLayer::openStaminaPrompt));
        return;
    }
    outroWithCallback(this, callfunc_selector(DungeonUniteEntryLayer::sendEntry));
}

// Runs as an outro callback without arguments, both after the decision and after a refill, so it
// takes all it needs from battle_ and the player.
void DungeonUniteEntryLayer::sendEntry() {
    addActivityIndicator(true, false);
    entryRequest_->send(battle_.stageId, player()->getCurrentDeckIndex(), battle_.battleId, battle_.hostUserId);
}

// --- The stamina prompt -----------------------------------------------------------------------

void DungeonUniteEntryLayer::openStaminaPrompt() {
    // Needed although the decision already turned touch off: when an answer leads here,
    // requestCompleted has just turned it on again.
    setTouchEnabled(false);
    // With no prompt there is no delegate call to bring the screen back after its outro, so touch
    // and the intro are restored here.
    if (Support::openStaminaPrompt(*this, this, kStaminaPromptZOrder, kNoPromptTag) == nullptr) {
        setTouchEnabled(true);
        playIntro();
    }
}

void DungeonUniteEntryLayer::onCancelled(DungeonStaminaInfoLayer* prompt) {
    Support::closeStaminaPrompt(*this, titleHeader, prompt);
}

void DungeonUniteEntryLayer::onStaminaRecoverFailed(DungeonStaminaInfoLayer* prompt) { onCancelled(prompt); }

void DungeonUniteEntryLayer::onTransitionToShop(DungeonStaminaInfoLayer* prompt) { Support::leaveForShop(prompt); }

void DungeonUniteEntryLayer::onStaminaRecoverSuccess(DungeonStaminaInfoLayer*) {
    // The prompt stays until the next screen replaces this one.
    addActivityIndicator(true, false);
    // Stamina is not compared again on this side; if the answer still finds it short, answerEntry
    // can open the prompt once more.
    outroWithCallback(this, callfunc_selector(DungeonUniteEntryLayer::sendEntry));
}

void DungeonUniteEntryLayer::playIntro() { Support::playIntro(*this, titleHeader); }

// --- Answers ----------------------------------------------------------------------------------

void DungeonUniteEntryLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    // Must come before answerEntry, since opening the prompt from there turns touch off again.
    setTouchEnabled(true);
    answerEntry(status);
}

void DungeonUniteEntryLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    Support::showFailure(*this, titleHeader, accessor);
}

void DungeonUniteEntryLayer::answerEntry(int status) {
    // The shared support code judges the status; this screen supplies its own two outcomes, the
    // move to the battle and the refill prompt.
    Support::answer(
        *this, this, status, kPopupTagDefault, [this] { handOffToBattle(); }, [this] { openStaminaPrompt(); });
}

void DungeonUniteEntryLayer::handOffToBattle() {
    // A copy of the stage from the answer, completed with the id and area name of the chosen
    // battle; the request's own stage stays unchanged.
    Dungeon::Stage stage = entryRequest_->stage;
    stage.battleId = battle_.battleId;
    stage.areaName = battle_.areaName;
    auto* battle = BattleLayer::createBattleLayer(stage, BattleLayer::JoinBattle);
    if (!kiv::transitionWithFade(battle, kBattleFadeSeconds)) {
        QVLogger::log(QVLogger::Debug, "%s:%d no battle screen", __PRETTY_FUNCTION__, __LINE__);
    }
}

// --- Back -------------------------------------------------------------------------------------

void DungeonUniteEntryLayer::onPopupButtonPushed(PopupLayer*, int) { onBackPushed(); }

// Serves the header's back button and the popup's button alike, so closing a message popup also
// leaves this screen.
void DungeonUniteEntryLayer::onBackPushed() {
    outroWithCallback(this, callfunc_selector(DungeonUniteEntryLayer::transitionToBattleList));
}

// Only the layout's name is passed on, so the list does not learn which battle was shown here.
void DungeonUniteEntryLayer::transitionToBattleList() { kiv::transitionTo(LayoutNames::DungeonBattleSelectLayer); }
