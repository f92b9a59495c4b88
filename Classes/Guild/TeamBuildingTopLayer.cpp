/*
 * Runs the guild's building screen from the loading of its layout to the scene change that leaves
 * it. Once the layout has filled the bound members, onNodeLoaded wires up the menu, the header,
 * the village animation and the layer that reports touches outside the popup. A tap on a building
 * and the back button both hand their scene change to animationWithCallback along with the outro
 * timeline, and the guild pointer travels on to the tower. The popup's close button and a touch
 * outside it share one handler, which takes the animation manager's delegate slot until a timeline
 * completes.
 */
#include "Classes/Guild/TeamBuildingTopLayer.h"

#include "Classes/Guild/TeamTowerLayer.h"
#include "Classes/ControlHandlerTable.h"
#include "Classes/Guild/GuildScreenMenu.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/SoundNames.h"
#include "Classes/TeamBuildingEffectPopupLayer.h"
#include "Classes/TitleHeader.h"
#include "Classes/TouchSwallowLayer.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "施設";
constexpr int kVillageZOrder = 1;

}  // namespace

TeamBuildingTopLayer* TeamBuildingTopLayer::create() { return engine::create<TeamBuildingTopLayer>(); }

TeamBuildingTopLayer::TeamBuildingTopLayer() {
    // Each string has to match a member name in the layout. The pointers stay null until
    // onAssignCCBMemberVariable fills them, so later code tests them before use.
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("bgNode", bgNode_)
        .add("popup", popup_)
        .add("swallowLayer", swallowLayer_)
        .add("button1", button1_)
        .add("bodyLabel", bodyLabel_);
}

std::string TeamBuildingTopLayer::getPageTitle() { return kPageTitle; }

bool TeamBuildingTopLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamBuildingTopLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    // The table holds only names and method pointers, so one static copy serves every instance;
    // the lookup below supplies the object.
    static const kiv::ControlHandlerEntry<TeamBuildingTopLayer> handlers[] = {
        {"onBuildingButtonPushed", &TeamBuildingTopLayer::onBuildingButtonPushed},
        {"onEffectListButtonPushed", &TeamBuildingTopLayer::onEffectListButtonPushed},
        {"onPopupClosePushed", &TeamBuildingTopLayer::onPopupClosePushed},
    };
    return kiv::controlHandlerNamed(this, name, handlers);
}

void TeamBuildingTopLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // The position in this list is the button's tag, so a further building has to be added at the
    // index its tag names. It is filled here because button1_ is still null in the constructor.
    buildings_ = {button1_};
    kiv::selectGuildMenu(mainMenu_, this);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(TeamBuildingTopLayer::onBackPushed));
    }
    startVillage();
    if (swallowLayer_ != nullptr) {
        swallowLayer_->setTouchOutsideOfNodeCallback(this, popup_, this,
                                                     callfunc_selector(TeamBuildingTopLayer::closePopup));
    }
}

void TeamBuildingTopLayer::startVillage() {
    if (bgNode_ == nullptr) return;
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(kVillageAnimation);
    engine::SamNode* village = kiv::createSuperAnimNodeFromFile(path, 0);
    if (village == nullptr) return;
    bgNode_->addChild(village, kVillageZOrder);
    village->stopAllActions();
    village->setVisible(true);
    // The centre comes from this layer's size although the position is relative to bgNode_: a
    // layer of 640 by 960 puts the village at (320, 480).
    village->setPosition(engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    village->playSection(kVillageSection, true);
}

// --- The building -----------------------------------------------------------------------------

void TeamBuildingTopLayer::onBuildingButtonPushed(engine::Ref* sender, engine::Control::EventType event) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // With one entry in the list, tag 0 passes while 1 and -1 are dropped. The sign is tested
    // before the cast, which would turn -1 into a huge unsigned index.
    if (node == nullptr || node->getTag() < 0 || static_cast<std::size_t>(node->getTag()) >= buildings_.size()) return;
    engine::ControlButton* building = buildings_[static_cast<std::size_t>(node->getTag())];
    // The entry is null when the layout did not supply the button.
    if (building == nullptr) return;
    using Event = engine::Control::EventType;
    // The swelling follows the finger: dragging out restores the size, dragging back in swells the
    // image again, and only a release inside leads to the tower.
    switch (event) {
        case Event::TOUCH_DOWN:
        case Event::DRAG_ENTER: building->setScale(kPressedScale); break;
        case Event::DRAG_EXIT:
        case Event::TOUCH_CANCEL: building->setScale(1.0f); break;
        case Event::TOUCH_UP_INSIDE:
            onTeamTowerPushed();
            building->setScale(1.0f);
            break;
        default: break;
    }
}

void TeamBuildingTopLayer::onTeamTowerPushed() {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    animationWithCallback([this] { transiitonToTeamTower(); }, kOutroTimeline);
}

void TeamBuildingTopLayer::transiitonToTeamTower() {
    // The cast yields null when no node was made or when the layout's root is of another type. The
    // guild is set before the transition, so the tower already has it when the new scene takes
    // over.
    auto* tower = dynamic_cast<TeamTowerLayer*>(kiv::createNodeFromCCB(LayoutNames::TeamTowerLayer));
    if (tower != nullptr) tower->setTeam(team_);
    kiv::transitionTo(tower, LayoutNames::TeamTowerLayer);
}

// --- The effect list and the layout's popup ----------------------------------------------------

void TeamBuildingTopLayer::onEffectListButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    engine::Node* popup = kiv::createNodeFromCCB(LayoutNames::TeamBuildingEffectPopupLayer);
    if (popup != nullptr) addChild(popup, kTopmostZOrder);
}

void TeamBuildingTopLayer::onPopupClosePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        // Set before the run so that the end of the sequence reaches
        // completedAnimationSequenceNamed, which gives the slot back.
        manager->setDelegate(this);
        manager->runAnimationsForSequenceNamed(kPopupOut);
    }
}

void TeamBuildingTopLayer::closePopup() {
    // Without the test, a second touch outside during PopupOut would restart the timeline and its
    // sound. The handler ignores both arguments, so a null sender will do.
    if (!isTimelinePlaying()) onPopupClosePushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
}

bool TeamBuildingTopLayer::isTimelinePlaying() const {
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    // An empty sequence name means that nothing is running; a layer without a manager counts as
    // idle too.
    return manager != nullptr && !manager->getRunningSequenceName().empty();
}

void TeamBuildingTopLayer::completedAnimationSequenceNamed(const std::string& name) {
    QVLayer::completedAnimationSequenceNamed(name);
    // The slot is cleared after whichever timeline ended, not just PopupOut, so code that needs to
    // hear of a completion has to set the delegate before each run.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(nullptr);
}

// --- Leaving ----------------------------------------------------------------------------------

void TeamBuildingTopLayer::onBackPushed() {
    animationWithCallback([this] { backToTeamHome(); }, kOutroTimeline);
}

void TeamBuildingTopLayer::backToTeamHome() { kiv::transitionTo(LayoutNames::TeamHomeLayer); }
