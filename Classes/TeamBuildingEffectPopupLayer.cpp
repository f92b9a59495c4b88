/*
 * Fills a popup table with the levels and bonuses of the guild's buildings and handles its
 * closing. The constructor registers each member under its layout name, loading fills them, and
 * onNodeLoaded checks them, writes the player's team and starts listening for touches. An outside
 * touch and the close button both end in closePopup, which plays the outro with this object as the
 * manager's delegate. The completion callback then removes the popup.
 */
#include "Classes/TeamBuildingEffectPopupLayer.h"

#include <cstdio>

#include "Classes/Building.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/Player.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

const engine::Size kNameShadowOffset(2, -2);
const engine::Color4B kNameShadowColour(0, 0, 0, 81);

// "+N%" of the building's level; "+0%" without one.
std::string bonusText(const Building* building) { return "+" + std::to_string(building != nullptr ? building->lv : 0) + "%"; }

}  // namespace

TeamBuildingEffectPopupLayer* TeamBuildingEffectPopupLayer::create() {
    return engine::create<TeamBuildingEffectPopupLayer>();
}

TeamBuildingEffectPopupLayer::TeamBuildingEffectPopupLayer() {
    // The members are still null here; this only ties each one to the name under which the layout
    // delivers it later.
    members_.add("closeButton", closeButton_).add("teamNameLabel", teamNameLabel_).add("popup", popup_);
    const std::pair<const char*, Row*> rows[] = {
        {"towerLv%d", &towerLv_}, {"hp%d", &hp_}, {"attack%d", &attack_}, {"intelligence%d", &intelligence_}};
    for (const auto& [format, row] : rows) {
        for (int column = 1; column <= kColumns; ++column) {
            char name[32];
            // Columns count from 1 in the layout and from 0 in the rows: "hp3" is bound to hp_[2].
            std::snprintf(name, sizeof name, format, column);
            members_.add(name, (*row)[static_cast<std::size_t>(column - 1)]);
        }
    }
}

TeamBuildingEffectPopupLayer::~TeamBuildingEffectPopupLayer() {
    // The touch callback captures this, so the listener must not outlive the popup.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
}

bool TeamBuildingEffectPopupLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                             engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamBuildingEffectPopupLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function means that this object has no handler for the name.
    if (target != this || name != "onClosePushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onClosePushed(sender, event); };
}

void TeamBuildingEffectPopupLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (teamNameLabel_ != nullptr) kiv::setShadow(teamNameLabel_, kNameShadowOffset, kNameShadowColour);
    // Without a player or a team, the labels keep the text the layout gave them.
    if (const Player* player = DataManager::sharedDataManager()->getPlayer(); player != nullptr && player->team != nullptr) {
        setTeam(*player->team);
    }
    addTouchListener();
}

void TeamBuildingEffectPopupLayer::setTeam(const Team& team) {
    setText(teamNameLabel_, team.name);
    for (int column = 1; column <= kColumns; ++column) {
        // The column number doubles as the element's enum value, so the order of the layout's
        // columns has to match kiv::Element.
        const auto element = static_cast<kiv::Element>(column);
        const Building* tower = team.getBuilding(BuildingType::hp, element);
        const auto at = static_cast<std::size_t>(column - 1);
        // The hp building feeds two rows: level 12 shows as "12" here and as "+12%" below. A
        // missing building gives "0" and "+0%".
        setText(towerLv_[at], std::to_string(tower != nullptr ? tower->lv : 0));
        setText(hp_[at], bonusText(tower));
        setText(attack_[at], bonusText(team.getBuilding(BuildingType::attack, element)));
        setText(intelligence_[at], bonusText(team.getBuilding(BuildingType::intelligence, element)));
    }
}

void TeamBuildingEffectPopupLayer::setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

// --- Touches and closing ----------------------------------------------------------------------

void TeamBuildingEffectPopupLayer::addTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing applies to touches that touchBegan accepts. It accepts each one, which keeps
    // touches from reaching what lies beneath the popup.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return touchBegan(touch); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool TeamBuildingEffectPopupLayer::touchBegan(engine::Touch* touch) {
    // Without a bound frame there is no outside, so a touch closes nothing but is still claimed.
    if (popup_ != nullptr && !kiv::isTouchInside(popup_, touch)) closePopup();
    return true;
}

void TeamBuildingEffectPopupLayer::onClosePushed(engine::Ref*, engine::Control::EventType) { closePopup(); }

void TeamBuildingEffectPopupLayer::closePopup() {
    // Sounds on each request to close, including one the check below turns away.
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    // An empty sequence name means that no timeline is running. A second press during the outro
    // stops here, so the outro is not restarted; a press during another timeline is dropped too.
    if (manager == nullptr || !manager->getRunningSequenceName().empty()) return;
    // Set before the timeline starts, so that its end reaches completedAnimationSequenceNamed.
    manager->setDelegate(this);
    // A layout without the timeline closes at once.
    if (!manager->runAnimationsForSequenceNamed(kOutroTimeline)) completedAnimationSequenceNamed(kOutroTimeline);
}

void TeamBuildingEffectPopupLayer::completedAnimationSequenceNamed(const std::string& name) {
    // Takes this popup back out of the manager before the removal below, so no later completion is
    // reported to it.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(nullptr);
    if (name != kOutroTimeline) return;
    // Called from the popup's own timeline: stay alive to the end of the frame.
    retain();
    removeFromParentAndCleanup(true);
    // Gives back the reference taken by retain, but only when the pool drains, so the caller still
    // up the stack finishes on a live object.
    autorelease();
}
