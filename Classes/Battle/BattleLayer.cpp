/*
 * Runs the battle screen: builds it from its layout, ties it to a controller, and turns touches
 * and controller calls into what the panels, popups and effects show. The layout first fills the
 * members by name; onNodeLoaded then checks, wires, hides and orders them, and createBattleLayer
 * connects the controller last. The same four panels are kept in two tables: by client order,
 * where 0 is the local player, and by player index, which arrangePanels fills. Calls that name a
 * player index or look up a participant depend on that second table, so arrangePanels has to run
 * before them.
 */
#include "Classes/Battle/BattleLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Classes/Battle/BattleBGLayer.h"
#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleContinueLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleDeckInfoPopup.h"
#include "Classes/Battle/BattleEnemiesLayer.h"
#include "Classes/Battle/BattleEnemyMessageNode.h"
#include "Classes/Battle/BattleIntrudeEffectLayer.h"
#include "Classes/Battle/BattleLeaderSkillCutInLayer.h"
#include "Classes/Battle/BattleWaveCountLayer.h"
#include "Classes/Battle/BattleFellowLayer.h"
#include "Classes/Battle/BattleIcon.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleKivDistributeNode.h"
#include "Classes/Battle/BattleMonsterInfoPopup.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattlePlayerLayer.h"
#include "Classes/Battle/BattlePlayerSideEffectLayer.h"
#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "Classes/Battle/BattleStaminaIndicator.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/Battle/BattleVorlLayer.h"
#include "Classes/Battle/BattleVorlPlayLayer.h"
#include "Classes/Battle/BattleYellLayer.h"
#include "Classes/DataManager.h"
#include "Classes/BattleEffectNames.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/Random.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {

// Client orders 1, 2 and 3 take these in turn, so a lower order overlaps a higher one. All three
// lie above the footer at 210 and below the local panel at 225.
constexpr int kFellowZOrders[] = {222, 221, 220};
constexpr int kTurnStartTextTag = 1;
constexpr float kDeckPopupFadeSeconds = 0.2f;
constexpr float kGameOverJingleDelaySeconds = 1.5f;
constexpr float kFlashStepSeconds = 0.05f;
constexpr float kMessageDelaySeconds = 1.0f;
constexpr const char* kBattleStartText = "Battle/images/text_battleStart.png";
constexpr const char* kTurnStartText = "Battle/images/text_turnStart.png";
constexpr const char* kMotionStart = "motion_start";

// One drawing rule: a layout member name and the z its node gets. applyZOrders matches the name
// against the children, so an entry without a matching child has no effect.
struct ZOrder {
    const char* member;
    int z;
};

// The screen's fixed drawing order of its layout members.
constexpr ZOrder kZOrders[] = {
    {"background", -1},           {"enemiesLayer", 30},        {"vorlPlayLayer", 40},
    {"intrudeEffectLayer", 40},   {"leaderSkillCutInLayer", 40}, {"effectPlayLayer", 50},
    {"enemyDamageLayer", 60},     {"messageNode", 75},         {"cutinLayer", 90},
    {"stateIndicationLayer", 95}, {"staminaIndicator", 95},    {"waveCountLayer", 95},
    {"deckInfoPopup", 95},        {"monsterInfoPopup", 95},    {"playerBackground", 100},
    {"footer", 210},              {"playerLayer", 225},        {"turnStartAnimation", 250},
    {"warningAnimation", 250},    {"playerSideEffectLayer", 280}, {"menuButton", 300},
    {"vorlLayer", 350},           {"yellLayer", 350},          {"shadowLayer", 430},
    {"continueLayer", 500},       {"menuLayer", 600},          {"reconnectConfirmLayer", 1000},
};
// The animations made in code have no entry in the table above and get their z when they are
// added. At 200 the hurry-up guide lies over the player background at 100 but under the footer at
// 210.
constexpr int kHurryUpZOrder = 200;
// Keeps the walking background beneath the layout's own background at -1.
constexpr int kBackgroundWalkZOrder = -10;
constexpr int kTimerZOrder = 250;

// Runs parallel to the slots array in nodeSlot: entry i here names the pointer at i there. Adding,
// removing or moving a name means doing the same in both, or nodes land in the wrong members.
const char* const kNodeMembers[] = {
    "enemiesLayer", "messageNode", "enemyDamageLayer", "effectPlayLayer", "vorlPlayLayer", "turnStartAnimation",
    "warningAnimation", "waveCountLayer", "monsterInfoPopup", "vorlLayer", "yellLayer", "deckInfoPopup",
    "intrudeEffectLayer", "leaderSkillCutInLayer", "playerSideEffectLayer",
};

// Layout members can be null when the layout lacks them, so visibility changes go through this
// check.
void setVisibleIfAny(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

BattleLayer* BattleLayer::create() { return engine::create<BattleLayer>(); }

BattleLayer* BattleLayer::createBattleLayer(const Dungeon::Stage& stage, BattleInitializeType type) {
    return createBattleLayer(stage, type, BattleController::create());
}

BattleLayer* BattleLayer::createBattleLayer(const Dungeon::Stage& stage, BattleInitializeType type,
                                            BattleController* battleController) {
    // The cast fails when the layout can't be made or its root is of another class; either way the
    // caller gets null, as it does without a controller.
    auto* screen = dynamic_cast<BattleLayer*>(kiv::createNodeFromCCB(LayoutNames::BattleLayer));
    if (screen == nullptr || battleController == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d the layout %s is not a battle screen", __PRETTY_FUNCTION__, __LINE__,
                      LayoutNames::BattleLayer);
        return nullptr;
    }
    screen->initializeType = type;
    // The screen retains the controller here, before anything else uses it. The view and the stage
    // are set before connectToServer, so that both are in place when the connection starts to
    // deliver.
    screen->setController(battleController);
    battleController->setView(screen);
    battleController->setStage(stage);
    battleController->connectToServer();
    if (screen->menuLayer != nullptr) screen->menuLayer->setStageInfo(stage);
    if (BattleVorlLayer* vorl = screen->getVorlLayer()) {
        // The callback holds the screen by plain pointer without retaining it, so it must not run
        // after the screen is gone.
        vorl->setVorlCallback([screen](const std::string& phrase) { screen->vorlCallback(phrase); });
    }
    if (BattleYellLayer* yell = screen->getYellLayer()) {
        yell->setYellCallback([screen](engine::Ref* sender) { screen->yellCallback(sender); });
    }
    return screen;
}

// Colours follow the client order, so on each device the local player's phrases are the light red
// of order 0. An unknown participant arrives as -1 and gets the plain red of the default.
engine::Color3B BattleLayer::vorlColorOf(int clientOrder) {
    switch (clientOrder) {
        case 0: return {255, 80, 80};
        case 1: return {70, 255, 70};
        case 2: return {255, 231, 15};
        case 3: return {0, 255, 255};
        default: return {255, 0, 0};
    }
}

BattleLayer::~BattleLayer() {
    // Balances the retain in setController.
    if (controller != nullptr) controller->release();
}

void BattleLayer::setController(BattleController* battleController) {
    // Retaining before releasing matters when the same controller is set again: its count goes
    // from 1 to 2 and back to 1. The other way round it could drop to 0 and be destroyed while
    // still needed.
    if (battleController != nullptr) battleController->retain();
    if (controller != nullptr) controller->release();
    controller = battleController;
    // The enemies layer uses the same controller and is told of each change, including a change to
    // null.
    if (BattleEnemiesLayer* enemies = getEnemiesLayer()) enemies->setController(controller);
}

// --- Layout binding ---------------------------------------------------------------------------------

engine::Node** BattleLayer::nodeSlot(const std::string& memberName) {
    // The table holds the addresses of the members, so one lookup serves both onAssignMember,
    // which writes through it, and checkMembers, which reads. A null result means the name belongs
    // to none of these plain nodes.
    engine::Node** slots[] = {&enemiesLayer,   &messageNode,      &enemyDamageLayer,   &effectPlayLayer,
                              &vorlPlayLayer,  &turnStartAnimation, &warningAnimation, &waveCountLayer,
                              &monsterInfoPopup, &vorlLayer,      &yellLayer,          &deckInfoPopup,
                              &intrudeEffectLayer, &leaderSkillCutInLayer, &playerSideEffectLayer};
    for (std::size_t i = 0; i < std::size(kNodeMembers); ++i) {
        if (memberName == kNodeMembers[i]) return slots[i];
    }
    return nullptr;
}

// The place of a name in its list is the client order: playerLayer is 0 and fellowLayer2 is 2. The
// touch areas follow the same order, which is how a touched area leads to a participant.
bool BattleLayer::assignPanel(const std::string& memberName, engine::Node* node) {
    static const char* const kPanelMembers[] = {"playerLayer", "fellowLayer1", "fellowLayer2", "fellowLayer3"};
    for (std::size_t order = 0; order < std::size(kPanelMembers); ++order) {
        if (memberName != kPanelMembers[order]) continue;
        panelsByClientOrder[order] = dynamic_cast<BattleCharacterLayer*>(node);
        // The local panel is kept twice, in the table and in playerLayer. Both must stay the same
        // pointer, because arrangePanels hands out playerLayer and the order lookups compare it
        // with the table.
        if (order == 0) playerLayer = panelsByClientOrder[0];
        return panelsByClientOrder[order] != nullptr;
    }
    static const char* const kTouchAreas[] = {"playerTouchArea1", "playerTouchArea2", "playerTouchArea3",
                                              "playerTouchArea4"};
    for (std::size_t order = 0; order < std::size(kTouchAreas); ++order) {
        if (memberName == kTouchAreas[order]) return (playerTouchAreas[order] = node) != nullptr;
    }
    return false;
}

bool BattleLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // Names are bound for the screen itself; a member meant for another target is refused.
    if (target != this) return false;
    // These are stored as plain nodes without a class check. A node of the wrong class is accepted
    // here and shows up later, when its typed getter returns null.
    if (engine::Node** slot = nodeSlot(memberName)) return (*slot = node) != nullptr;
    if (assignPanel(memberName, node)) return true;
    if (memberName == "playerBackground") return (playerBackground = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "shadowLayer") return (shadowLayer = dynamic_cast<engine::LayerColor*>(node)) != nullptr;
    if (memberName == "background") return (background = dynamic_cast<engine::LayerColor*>(node)) != nullptr;
    if (memberName == "cutinLayer") return (cutinLayer = dynamic_cast<engine::Layer*>(node)) != nullptr;
    if (memberName == "stateIndicationLayer") {
        return (stateIndicationLayer = dynamic_cast<BattleStateIndicationLayer*>(node)) != nullptr;
    }
    if (memberName == "staminaIndicator") {
        return (staminaIndicator = dynamic_cast<BattleStaminaIndicator*>(node)) != nullptr;
    }
    if (memberName == "capsuleLabel") return (capsuleLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "battleCount") return (battleCount = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "menuLayer") return (menuLayer = dynamic_cast<BattleMenuLayer*>(node)) != nullptr;
    if (memberName == "continueLayer") return (continueLayer = dynamic_cast<BattleContinueLayer*>(node)) != nullptr;
    if (memberName == "menuButton") return (menuButton = dynamic_cast<engine::ControlButton*>(node)) != nullptr;
    if (memberName == "footer") return (footer = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "reconnectConfirmLayer") {
        return (reconnectConfirmLayer = dynamic_cast<BattleReconnectConfirmLayer*>(node)) != nullptr;
    }
    return false;
}

// No menu item gets a handler from this screen; the menu button is a control and is resolved in
// the next method.
std::function<void(engine::Ref*)> BattleLayer::onResolveMenuSelector(engine::Ref*, const std::string&) { return {}; }

std::function<void(engine::Ref*, engine::Control::EventType)> BattleLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function tells the reader that the screen has no handler for the name.
    if (target != this || name != "onMenuButtonPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onMenuButtonPushed(sender, event); };
}

void BattleLayer::checkMembers() {
    KIV_CHECK_LAYOUT_MEMBER(playerBackground, "playerBackground");
    static const char* const kPanelMembers[] = {"playerLayer", "fellowLayer1", "fellowLayer2", "fellowLayer3"};
    for (int order = 0; order < kPanels; ++order) KIV_CHECK_LAYOUT_MEMBER(panelsByClientOrder[order], kPanelMembers[order]);
    // The result of nodeSlot can be dereferenced without a check because each name in this list
    // has a slot.
    for (const char* name : kNodeMembers) KIV_CHECK_LAYOUT_MEMBER(*nodeSlot(name), name);
    KIV_CHECK_LAYOUT_MEMBER(shadowLayer, "shadowLayer");
    KIV_CHECK_LAYOUT_MEMBER(cutinLayer, "cutinLayer");
    KIV_CHECK_LAYOUT_MEMBER(background, "background");
    KIV_CHECK_LAYOUT_MEMBER(stateIndicationLayer, "stateIndicationLayer");
    KIV_CHECK_LAYOUT_MEMBER(staminaIndicator, "staminaIndicator");
    static const char* const kTouchAreas[] = {"playerTouchArea1", "playerTouchArea2", "playerTouchArea3",
                                              "playerTouchArea4"};
    for (int order = 0; order < kPanels; ++order) KIV_CHECK_LAYOUT_MEMBER(playerTouchAreas[order], kTouchAreas[order]);
    KIV_CHECK_LAYOUT_MEMBER(capsuleLabel, "capsuleLabel");
    KIV_CHECK_LAYOUT_MEMBER(battleCount, "battleCount");
    KIV_CHECK_LAYOUT_MEMBER(menuLayer, "menuLayer");
    KIV_CHECK_LAYOUT_MEMBER(continueLayer, "continueLayer");
    KIV_CHECK_LAYOUT_MEMBER(menuButton, "menuButton");
    KIV_CHECK_LAYOUT_MEMBER(footer, "footer");
    KIV_CHECK_LAYOUT_MEMBER(reconnectConfirmLayer, "reconnectConfirmLayer");
}

// Runs once the members are assigned. Wiring needs the panels and the monster popup in place, and
// the ordering looks through the children the layout has added.
void BattleLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    checkMembers();
    wirePanels();
    resetFellowZOrder();
    makeTimerAnimations();
    hideAtLoad();
    applyZOrders();
}

void BattleLayer::makeTimerAnimations() {
    const engine::Size size = getContentSize();
    // Made ahead of time but hidden; startHurryUpAnimation shows it late in a turn.
    hurryUpAnimation = kiv::createSuperAnimNodeFromFile(BattleEffectNames::BATTLE_TIME_GUIDE, 0);
    hurryUpAnimation->setPosition(size.width / 2, size.height / 2);
    hurryUpAnimation->setVisible(false);
    addChild(hurryUpAnimation, kHurryUpZOrder);
    timerAnimation = kiv::createSuperAnimNodeFromFile(BattleEffectNames::BATTLE_TIME, 0);
    timerAnimation->setPosition(320, 534);
    addChild(timerAnimation, kTimerZOrder);
}

void BattleLayer::hideAtLoad() {
    // These appear on demand, so they must not flash up when the screen opens. Each is hidden
    // through the null check, as the layout may lack some of them.
    for (engine::Node* node : {static_cast<engine::Node*>(cutinLayer), static_cast<engine::Node*>(staminaIndicator),
                               static_cast<engine::Node*>(menuLayer), static_cast<engine::Node*>(continueLayer),
                               monsterInfoPopup, waveCountLayer, deckInfoPopup,
                               static_cast<engine::Node*>(reconnectConfirmLayer), messageNode}) {
        setVisibleIfAny(node, false);
    }
    // The menu is enabled while still hidden, so onMenuButtonPushed has nothing to do but show it.
    if (menuLayer != nullptr) menuLayer->setEnabled(true);
}

void BattleLayer::applyZOrders() {
    for (const ZOrder& entry : kZOrders) {
        for (engine::Node* child : getChildren()) {
            // The first child with the name takes the z and the search ends, so a second child of
            // the same name would keep its own. Leaving at once also means the child list isn't
            // walked further after an order has changed.
            if (child->getLayoutMemberName() == entry.member) {
                child->setLocalZOrder(entry.z);
                break;
            }
        }
    }
    // The fellow panels have no entry in the table, so their order is set separately.
    resetFellowZOrder();
}

void BattleLayer::resetFellowZOrder() {
    for (int order = 1; order < kPanels; ++order) {
        // The table starts at client order 1, hence the minus one: order 1 gets 222 and order 3
        // gets 220.
        if (BattleCharacterLayer* panel = panelsByClientOrder[order]) panel->setLocalZOrder(kFellowZOrders[order - 1]);
    }
}

// --- Life cycle and touches ------------------------------------------------------------------------

void BattleLayer::onEnter() {
    engine::Layer::onEnter();
    // onExit clears the pointer, so entering the screen again makes a new listener, while a second
    // enter without an exit doesn't add another.
    if (touchListener == nullptr) {
        touchListener = engine::EventListenerTouchOneByOne::create();
        touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            return onTouchBegan(touch, event);
        };
        // Arrives for touches that onTouchBegan claimed by returning true, so the popup fades when
        // the finger that opened it lifts.
        touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
        touchListener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
        touchListener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    }
    kiv::playBGM(SoundNames::BGM_BATTLE_NORMAL, true);
    startBackgroundWalk();
    if (stateIndicationLayer != nullptr) {
        if (controller != nullptr) stateIndicationLayer->showStageInfo(controller->getStage());
        // The screen starts without a loading animation, whatever the indication layer showed
        // before.
        stateIndicationLayer->setLoadingAnimation(BattleStateIndicationLayer::None);
    }
    showDeckOnEnter();
}

void BattleLayer::startBackgroundWalk() {
    // The old background goes first, so entering the screen again doesn't leave two of them
    // walking on top of each other.
    if (backgroundLayer != nullptr) backgroundLayer->removeFromParent();
    backgroundLayer = BattleBGLayer::create();
    if (backgroundLayer == nullptr) return;
    // The stage's background name has to be set before the march starts; without a controller it
    // is the empty string.
    backgroundLayer->setAnimationName(controller != nullptr ? controller->getStage().bg : "");
    addChild(backgroundLayer, kBackgroundWalkZOrder);
    backgroundLayer->setLoopCount(-1);
    backgroundLayer->startMarch();
}

void BattleLayer::onExit() {
    if (touchListener != nullptr) {
        // Removing the listener keeps its callbacks, which use this screen, from running after the
        // screen has left the scene.
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener = nullptr;
    }
    engine::Layer::onExit();
}

// Goes through the touch areas in client order and takes the first one hit that belongs to a real
// participant. A hit on an empty place, with no participant or a user id of 0 or less, doesn't end
// the search.
BattlePlayer* BattleLayer::participantTouched(engine::Touch* touch) const {
    for (int order = 0; order < kPanels; ++order) {
        engine::Node* area = playerTouchAreas[order];
        if (area == nullptr || !kiv::isTouchInside(area, touch)) continue;
        BattlePlayer* participant = getPlayerFromClientOrder(order);
        if (participant != nullptr && participant->getUserId() > 0) return participant;
    }
    return nullptr;
}

bool BattleLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    BattlePlayer* participant = participantTouched(touch);
    // Returning false leaves the touch to other listeners, and onTouchEnded won't follow for it.
    if (participant == nullptr || deckInfoPopup == nullptr) return false;
    // The popup gets its participant while it is still transparent, so the previous deck isn't
    // seen.
    if (BattleDeckInfoPopup* popup = getDeckInfoPopup()) popup->setPlayer(participant);
    openDeckPopup();
    return true;
}

void BattleLayer::openDeckPopup() {
    // A fade-out from an earlier touch may still be running, and its closing Hide would take away
    // the popup just opened.
    deckInfoPopup->stopAllActions();
    deckInfoPopup->setVisible(true);
    deckInfoPopup->setOpacity(0);
    // The popup stays transparent for 0.2 s and then fades in over another 0.2 s, so it is fully
    // visible after 0.4 s. A tap shorter than the first 0.2 s therefore shows nothing.
    deckInfoPopup->runAction(engine::Sequence::create(engine::DelayTime::create(kDeckPopupFadeSeconds),
                                                      engine::FadeTo::create(kDeckPopupFadeSeconds, 255)));
}

void BattleLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    if (deckInfoPopup == nullptr || !deckInfoPopup->isVisible()) return;
    deckInfoPopup->stopAllActions();
    // Fades from whatever opacity the popup has reached, then hides it, so that the visibility
    // check above ignores later touches until it is opened again.
    deckInfoPopup->runAction(
        engine::Sequence::create(engine::FadeTo::create(kDeckPopupFadeSeconds, 0), engine::Hide::create()));
}

// --- Participant order --------------------------------------------------------------------------------

void BattleLayer::arrangePanels(const std::array<int, kPanels>& userIds, int myId) {
    // Finds the local player's index and gives it the local panel; the others take the fellow
    // panels in index order. With ids 11, 22, 33, 44 and myId 33, index 2 gets the local panel and
    // indices 0, 1 and 3 get client orders 1, 2 and 3.
    const auto mine = std::find(userIds.begin(), userIds.end(), myId);
    const int local = mine != userIds.end() ? static_cast<int>(mine - userIds.begin()) : -1;
    // Clears the former arrangement, so that an index left without a panel doesn't keep an old
    // one.
    panelsByPlayerIndex.fill(nullptr);
    int nextFellow = 1;
    for (int index = 0; index < kPanels; ++index) {
        if (index == local) {
            panelsByPlayerIndex[index] = playerLayer;
        } else if (nextFellow < kPanels) {
            // A fourth other participant, when the local player is not among the four, gets none.
            panelsByPlayerIndex[index] = panelsByClientOrder[nextFellow++];
        }
    }
}

// The two tables hold the same pointers, so comparing them turns an order into an index. The null
// check comes first because a missing panel would otherwise match an index that has none. With the
// local player at index 2, order 0 gives 2 and order 1 gives 0.
int BattleLayer::getPlayerIndexFromClientOrder(int clientOrder) const {
    if (clientOrder < 0 || clientOrder >= kPanels || panelsByClientOrder[clientOrder] == nullptr) return -1;
    for (int index = 0; index < kPanels; ++index) {
        if (panelsByPlayerIndex[index] == panelsByClientOrder[clientOrder]) return index;
    }
    return -1;
}

// Null when the order has no panel, when no index was given that panel, or when there is no
// controller.
BattlePlayer* BattleLayer::getPlayerFromClientOrder(int clientOrder) const {
    const int index = getPlayerIndexFromClientOrder(clientOrder);
    return index >= 0 && controller != nullptr ? controller->getPlayer(index) : nullptr;
}

// The reverse of getPlayerIndexFromClientOrder: with the local player at index 2, index 2 gives 0
// and index 3 gives 3. It yields -1 for an index without a panel.
int BattleLayer::getPlayerOrderFromPlayerIndex(int playerIndex) const {
    if (playerIndex < 0 || playerIndex >= kPanels || panelsByPlayerIndex[playerIndex] == nullptr) return -1;
    for (int order = 0; order < kPanels; ++order) {
        if (panelsByClientOrder[order] == panelsByPlayerIndex[playerIndex]) return order;
    }
    return -1;
}

BattleCharacterLayer* BattleLayer::getPanelOfPlayerIndex(int playerIndex) const {
    return playerIndex >= 0 && playerIndex < kPanels ? panelsByPlayerIndex[playerIndex] : nullptr;
}

BattleCharacterLayer* BattleLayer::getPanelOfClientOrder(int clientOrder) const {
    return clientOrder >= 0 && clientOrder < kPanels ? panelsByClientOrder[clientOrder] : nullptr;
}

// --- What the controller and the handlers call ----------------------------------------------------------

void BattleLayer::kivSelect(int playerIndex, int handSlot, bool useSkill) {
    BattleCharacterLayer* panel = getPanelOfPlayerIndex(playerIndex);
    if (panel == nullptr) return;
    panel->selectHand(handSlot, useSkill);
    // The marks depend on the local player's choice, so a fellow's choice doesn't bring them up to
    // date here.
    if (panel == playerLayer) updateCombinationMarks(handSlot);
}

// Every other panel marks the units that can combine with the local player's chosen one; the local
// panel marks its unit when someone can.
void BattleLayer::updateCombinationMarks(int handSlot) {
    BattlePlayerLayer* local = getLocalPanel();
    // Until the local player has chosen, there is nothing to compare with and the marks stay as
    // they are.
    if (local == nullptr || !local->hasUserSelectedKiv()) return;
    // A slot of -1 stands for the slot already selected, so the marks can be renewed without a new
    // choice.
    BattleIcon* icon = local->getHandIcon(handSlot == -1 ? local->getSelectedHand() : handSlot);
    kiv::Kiv* unit = icon != nullptr ? icon->getKiv() : nullptr;
    bool anyone = false;
    for (BattleCharacterLayer* panel : panelsByPlayerIndex) {
        // The panel is asked on each pass, even when an earlier one has already answered yes,
        // because the call also draws that panel's marks. Testing anyone first would leave the
        // later panels unmarked.
        if (panel != nullptr && panel != local && panel->updateCombinationMark(unit, true)) anyone = true;
    }
    // Comes last because the local mark depends on the answers of all the other panels.
    local->updateCombinationMark(unit, anyone);
}

void BattleLayer::hideAllCombinationMarks() {
    for (BattleCharacterLayer* panel : panelsByPlayerIndex) {
        // A null unit with false clears the marks, the local panel's included.
        if (panel != nullptr) panel->updateCombinationMark(nullptr, false);
    }
}

void BattleLayer::showVorl(const std::string& phrase, int playerIndex, int y) {
    if (BattleVorlPlayLayer* flying = getVorlPlayLayer()) {
        // The caller names a player index but colours go by client order, so the index is
        // converted first. An index without a panel becomes -1: the phrase still flies, in the
        // default red, and no panel plays its animation.
        const engine::Color3B color = vorlColorOf(getPlayerOrderFromPlayerIndex(playerIndex));
        flying->playVorl(phrase, color.r, color.g, color.b, y);
    }
    if (BattleCharacterLayer* panel = getPanelOfPlayerIndex(playerIndex)) panel->playVorlAnimation();
}

void BattleLayer::skipping() {
    if (BattlePlayerLayer* local = getLocalPanel(); local != nullptr && local->getSkipButton() != nullptr) {
        engine::ControlButton* skip = local->getSkipButton();
        // Once the player has skipped, the button takes no more pushes until pulseSkipButton
        // enables it again.
        skip->setEnabled(false);
        // The sheet must be in the cache before the sprite is made from one of its frames by name.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Battle/battle_skip_141_56.plist");
        if (engine::Scale9Sprite* chosen =
                engine::Scale9Sprite::createWithSpriteFrameName("sentaku_kanryou_btn_141x56_disable_with_choose.png")) {
            // The picture is tied to the disabled state, so the button's usual look returns by
            // itself when it is enabled.
            skip->setBackgroundSpriteForState(chosen, engine::Control::State::DISABLED);
        }
    }
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (playerLayer != nullptr) playerLayer->playDecideAnimation();
}

void BattleLayer::resurrecting(int playerIndex) {
    if (BattleCharacterLayer* panel = getPanelOfPlayerIndex(playerIndex)) panel->setResurrecting(true);
}

void BattleLayer::selectHand(int handSlot, bool useSkill) {
    if (controller != nullptr) {
        // The controller expects a player index, so the local player is looked up by user id among
        // the participants; if none matches, nothing is sent. The hand itself isn't changed here:
        // kivSelect does that.
        const int myId = controller->getMyId();
        for (int index = 0; index < kPanels; ++index) {
            BattlePlayer* participant = controller->getPlayer(index);
            if (participant != nullptr && participant->getUserId() == myId) {
                controller->sendKivChoice(index, handSlot, useSkill);
            }
        }
    }
    pulseSkipButton();
    setVisibleIfAny(monsterInfoPopup, false);
}

void BattleLayer::startTimerAnimation() {
    // While the player is being asked to continue, that layer's own countdown takes the place of
    // the turn timer, the hurry-up guide and the turn text.
    if (continueLayer != nullptr && continueLayer->isVisible()) {
        continueLayer->countDown();
        return;
    }
    if (timerAnimation != nullptr) {
        timerAnimation->setScale(1.0f);
        timerAnimation->playSection(kMotionStart);
    }
    // The guide comes later in the turn than the timer; the key names this scheduled call so that
    // it can be found and cancelled.
    scheduleOnce([this](float dt) { startHurryUpAnimation(dt); }, kHurryUpDelaySeconds, BattleLayer::kHurryUpKey);
    showTurnStartText();
}

void BattleLayer::showTurnStartText() {
    if (turnStartAnimation == nullptr) return;
    // Turn 1 shows the battle start picture and later turns the turn start one. Without a
    // controller the turn counts as a later one.
    const bool firstTurn = controller != nullptr && controller->turnCount == 1;
    if (auto* text = dynamic_cast<engine::Sprite*>(turnStartAnimation->getChildByTag(kTurnStartTextTag))) {
        // When the picture can't be loaded the sprite keeps its old one, and the animation below
        // still runs.
        if (engine::SpriteFrame* frame = kiv::createSpriteFrame(firstTurn ? kBattleStartText : kTurnStartText)) {
            text->setSpriteFrame(frame);
        }
    }
    // The layout's animation manager is attached to the node as its user object; a node without
    // one shows no turn text animation.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(turnStartAnimation->getUserObject())) {
        manager->runAnimationsForSequenceNamed("TurnStart");
    }
}

void BattleLayer::startHurryUpAnimation(float) {
    if (hurryUpAnimation == nullptr) return;
    hurryUpAnimation->setVisible(true);
    hurryUpAnimation->playSection(kMotionStart);
}

void BattleLayer::startGameOverAnimation() {
    // The dispatcher belongs to the director, so this stops input for everything that listens
    // through it, not just for this screen.
    dispatcher()->setEnabled(false);
    setVisibleIfAny(menuLayer, false);
    setVisibleIfAny(continueLayer, false);
    setVisibleIfAny(shadowLayer, false);
    // Built on first use and kept, so a second game over replays the same node.
    if (gameOverAnimation == nullptr) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        gameOverAnimation = kiv::createSuperAnimNodeFromFile(BattleEffectNames::GAME_OVER, 0);
        gameOverAnimation->setPosition(window.width / 2, window.height / 2);
        addChild(gameOverAnimation, kGameOverZOrder);
    }
    gameOverAnimation->playSection(kMotionStart);
    // The jingle waits 1.5 s into the animation, and the battle music runs on until that moment,
    // so no silence falls between them.
    runAction(engine::Sequence::create(engine::DelayTime::create(kGameOverJingleDelaySeconds), engine::CallFunc::create([] {
                                           kiv::playSoundEffect(SoundNames::JINGLE_GAMEOVER, false);
                                           kiv::stopBGM(false);
                                       })));
}

void BattleLayer::showReconnectIndicator(bool visible) {
    // Built on the first call, even one that hides it, and paused so that it doesn't play unseen.
    if (reconnectIndicator == nullptr) {
        reconnectIndicator = kiv::createSuperAnimNodeFromFile(BattleEffectNames::RETURN_GETTING_READY, 0);
        reconnectIndicator->setPosition(320, 480);
        reconnectIndicator->pause();
        addChild(reconnectIndicator, kReconnectIndicatorZOrder);
    }
    reconnectIndicator->setVisible(visible);
    if (visible) {
        reconnectIndicator->playSection(kMotionStart, true);
    } else {
        reconnectIndicator->pause();
    }
    // Touches are shut off for as long as the indicator shows and come back when it is hidden, so
    // a call with true needs a later one with false.
    dispatcher()->setEnabled(!visible);
}

void BattleLayer::setWaveNumber(int current, int total) {
    if (battleCount == nullptr) return;
    // Two ints take at most 11 characters each; with the slash and the closing zero that is 24, so
    // 32 is enough. Wave 2 of 5 reads 2/5.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", current, total);
    battleCount->setString(text);
}

void BattleLayer::increaseDropCount() {
    if (capsuleLabel == nullptr) return;
    // The label is itself the counter: its text is read as a number, raised by one and written
    // back, so 7 becomes 8. An empty text reads as 0 and becomes 1. Putting anything but a plain
    // number in the label would lose the count.
    capsuleLabel->setString(std::to_string(std::atoi(capsuleLabel->getString().c_str()) + 1));
}

void BattleLayer::resetDropCount() {
    if (capsuleLabel != nullptr) capsuleLabel->setString("0");
}

void BattleLayer::damageFlashing() {
    if (shadowLayer == nullptr) return;
    // A hit during a running flash starts the flash over instead of mixing two fades.
    shadowLayer->stopAllActions();
    shadowLayer->setVisible(true);
    shadowLayer->setColor(engine::Color3B{255, 0, 0});
    std::vector<engine::FiniteTimeAction*> steps;
    // Three red pulses to about half opacity, six steps of 0.05 s and so 0.3 s in all. The last
    // step ends at 0, which leaves the layer visible but fully transparent.
    for (std::uint8_t opacity : {128, 0, 128, 0, 128, 0}) steps.push_back(engine::FadeTo::create(kFlashStepSeconds, opacity));
    shadowLayer->runAction(engine::Sequence::create(steps));
}

void BattleLayer::popActionMessage(int enemyIndex, const std::string& text, bool withSound) {
    if (BattleEnemyMessageNode* bubble = getMessageNode()) bubble->showMessage(text, kMessageDelaySeconds);
    // Without sound the message bubble is all there is; the effect at the enemy goes with the
    // sound, and enemyIndex is used for nothing else.
    if (!withSound) return;
    kiv::playSoundEffect(SoundNames::SE_ENEMY_ANNOUNCE, false);
    if (BattleEnemiesLayer* enemies = getEnemiesLayer()) enemies->playMessageEffect(enemyIndex);
}

void BattleLayer::bgShaking() {
    if (backgroundLayer == nullptr) return;
    // The offsets below are measured from this place, not from one another, so each step is a
    // swing around it.
    const engine::Vec2 place = backgroundLayer->getPosition();
    struct Move {
        float x, y, seconds;
    };
    // The swings shrink from 30 units to 1 and last 0.3 s together. The repeated 4, 6 holds the
    // background still for one step, and the closing 0, 0 puts it back exactly where it was.
    static constexpr Move kMoves[] = {{-15, -30, 0.05f}, {10, 22, 0.05f}, {-8, -12, 0.05f}, {4, 6, 0.05f},
                                      {4, 6, 0.05f},     {1, -1, 0.03f},  {0, 0, 0.02f}};
    std::vector<engine::FiniteTimeAction*> moves;
    for (const Move& move : kMoves) {
        moves.push_back(engine::MoveTo::create(move.seconds, place + engine::Vec2(move.x, move.y)));
    }
    backgroundLayer->runAction(engine::Sequence::create(moves));
}

void BattleLayer::vorlCallback(const std::string& phrase) {
    // The phrase isn't shown at this point: it goes to the controller with a random number, and
    // showVorl does the showing.
    if (controller != nullptr) controller->sendVorl(phrase, engine::random::nextInt(0, 99));
}

void BattleLayer::yellCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ControlButton*>(sender);
    if (button == nullptr || controller == nullptr) return;
    // The button's tag says who is meant. A tag of -1 is sent with the number 1, any other tag
    // with 3.
    const int target = button->getTag();
    controller->sendYell(target, target == -1 ? 1 : 3);
}

void BattleLayer::onMenuButtonPushed(engine::Ref*, engine::Control::EventType) { setVisibleIfAny(menuLayer, true); }

// --- The panels ---------------------------------------------------------------------------------------

BattleEnemiesLayer* BattleLayer::getEnemiesLayer() const { return dynamic_cast<BattleEnemiesLayer*>(enemiesLayer); }

// The layout fills plain nodes, so these getters cast at each call. Null means that the node is
// missing or of another class, and callers have to check the result even when the member itself is
// set.
BattleDeckInfoPopup* BattleLayer::getDeckInfoPopup() const { return dynamic_cast<BattleDeckInfoPopup*>(deckInfoPopup); }

BattleMonsterInfoPopup* BattleLayer::getMonsterInfoPopup() const {
    return dynamic_cast<BattleMonsterInfoPopup*>(monsterInfoPopup);
}

BattleEnemyMessageNode* BattleLayer::getMessageNode() const { return dynamic_cast<BattleEnemyMessageNode*>(messageNode); }

BattleIntrudeEffectLayer* BattleLayer::getIntrudeEffectLayer() const {
    return dynamic_cast<BattleIntrudeEffectLayer*>(intrudeEffectLayer);
}

BattleLeaderSkillCutInLayer* BattleLayer::getLeaderSkillCutInLayer() const {
    return dynamic_cast<BattleLeaderSkillCutInLayer*>(leaderSkillCutInLayer);
}

BattleWaveCountLayer* BattleLayer::getWaveCountLayer() const { return dynamic_cast<BattleWaveCountLayer*>(waveCountLayer); }

BattleYellLayer* BattleLayer::getYellLayer() const { return dynamic_cast<BattleYellLayer*>(yellLayer); }

BattleVorlLayer* BattleLayer::getVorlLayer() const { return dynamic_cast<BattleVorlLayer*>(vorlLayer); }

BattleVorlPlayLayer* BattleLayer::getVorlPlayLayer() const { return dynamic_cast<BattleVorlPlayLayer*>(vorlPlayLayer); }

BattlePlayerSideEffectLayer* BattleLayer::getPlayerSideEffectLayer() const {
    return dynamic_cast<BattlePlayerSideEffectLayer*>(playerSideEffectLayer);
}

BattlePlayerLayer* BattleLayer::getLocalPanel() const { return dynamic_cast<BattlePlayerLayer*>(playerLayer); }

BattleFellowLayer* BattleLayer::getFellowPanel(int clientOrder) const {
    // Order 0 is the local panel, so it is refused before the lookup; orders above 3 get null from
    // getPanelOfClientOrder.
    return clientOrder >= 1 ? dynamic_cast<BattleFellowLayer*>(getPanelOfClientOrder(clientOrder)) : nullptr;
}

void BattleLayer::wirePanels() {
    for (int order = 1; order < kPanels; ++order) {
        // Background images count from 0 while fellows count from 1, so orders 1 to 3 take images
        // 0 to 2.
        if (BattleFellowLayer* fellow = getFellowPanel(order)) fellow->setBackgroundImage(order - 1);
    }
    if (BattlePlayerLayer* local = getLocalPanel()) {
        // The local panel reports back to this screen through the delegate, and it gets the
        // monster popup by pointer because that popup belongs to the screen's layout.
        local->setDelegate(this);
        local->setMonsterInfoPopup(getMonsterInfoPopup());
    }
}

// The signed-in player's current deck, as the deal row shows it before the first deal.
void BattleLayer::showDeckOnEnter() {
    BattlePlayerLayer* local = getLocalPanel();
    // Without a deal row there is nothing to show, so the player's data isn't read at all.
    if (local == nullptr || local->getDistributeNode() == nullptr) return;
    Player* me = DataManager::sharedDataManager()->getPlayer();
    std::vector<kiv::Kiv*> deck;
    for (int slot = 0; slot < BattleKivDistributeNode::kDeckSlots; ++slot) {
        // Each slot's result is added without a check, so the list has six entries and entry i
        // stays matched to face i.
        deck.push_back(me->getKivAtIndexFromDeck(slot, me->getCurrentDeckIndex()));
    }
    local->getDistributeNode()->startAppearAnimationWithDeck(deck);
}

void BattleLayer::pulseSkipButton() {
    BattlePlayerLayer* local = getLocalPanel();
    engine::ControlButton* skip = local != nullptr ? local->getSkipButton() : nullptr;
    if (skip == nullptr) return;
    // Undoes the disabling in skipping, so the player can confirm once a hand unit has been
    // chosen.
    skip->setEnabled(true);
    // Swells to 125 percent in 0.2 s and returns to normal size in 0.1 s, drawing the eye to the
    // button.
    skip->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2, 1.25f), engine::ScaleTo::create(0.1, 1.0f)));
}

void BattleLayer::enableVorlLayer() {
    BattleVorlLayer* vorl = getVorlLayer();
    // The button is touched just when it is disabled, so calling this repeatedly changes nothing
    // further.
    if (vorl != nullptr && vorl->getVorlButton() != nullptr && !vorl->getVorlButton()->isEnabled()) {
        vorl->getVorlButton()->setEnabled(true);
    }
}
