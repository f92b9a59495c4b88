/*
 * Gives the shop's screens their common header, bottom menu and way of leaving. A leave stores a
 * move and plays a timeline; when the engine reports the end of a leaving timeline, input is
 * turned on again and the stored move runs once. The back button and the error popup take this
 * same path to the layout that the subclass names.
 */
#include "Classes/Shop/ShopLayer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Classes/Guild/PopupTimelines.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace {

// The timelines that end a screen's stay; the move waiting for them runs when one ends.
constexpr std::array<const char*, 4> kLeavingTimelines = {QVLayer::kOutroTimeline, "NotifOut", "ConfirmOut", "ResultOut"};

// The name is a std::string, so entries are compared by content although the table holds pointers.
bool isLeavingTimeline(const std::string& name) {
    return std::find(kLeavingTimelines.begin(), kLeavingTimelines.end(), name) != kLeavingTimelines.end();
}

}  // namespace

ShopLayer::ShopLayer() { members.add("mainMenu", mainMenu).add("titleHeader", titleHeader); }

bool ShopLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // Names meant for another target are refused before the binder sees them.
    return target == this && members.assign(memberName, node);
}

void ShopLayer::setUpHeaderAndMenu() {
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(ShopLayer::onBackPushed));
    }
    if (mainMenu != nullptr) {
        mainMenu->setOutroDoer(this);
        mainMenu->setSelectedMenuEnabled(true);
    }
}

void ShopLayer::onBackPushed() { leaveFor(backLayout(), kOutroTimeline); }

void ShopLayer::onPopupButtonPushed(PopupLayer*, int) { leaveFor(backLayout(), kOutroTimeline); }

void ShopLayer::leaveWith(std::function<void()> move, const std::string& timeline) {
    animationWithCallback(std::move(move), timeline);
}

void ShopLayer::leaveFor(const std::string& layoutName, const std::string& timeline) {
    // The name is captured by value because the move runs after this call has returned.
    leaveWith([layoutName] { kiv::transitionTo(layoutName); }, timeline);
}

void ShopLayer::completedAnimationSequenceNamed(const std::string& name) {
    // The end of an opening timeline such as NotifIn changes nothing here.
    if (!isLeavingTimeline(name)) return;
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    PopupTimelines(this, this).finished();
    // Forgotten before it runs: a later end of a leaving timeline must not move a second time.
    const std::function<void()> move = std::exchange(outroCallback, nullptr);
    // The move runs last and from a local copy, so it may replace the screen or store a new
    // callback without disturbing the one running.
    if (move) move();
}

void ShopLayer::runTimeline(const std::string& name) { PopupTimelines(this, this).play(name); }

void ShopLayer::playButtonSound() { kiv::playSoundEffect(SoundNames::SE_YES, false); }

// With siblings at 0 and 3 and the node at 1, the node goes to 4. A node already highest, say at
// 5, still moves up to 6. A null node or one without a parent is left alone.
void ShopLayer::raiseAboveSiblings(engine::Node* node) {
    if (node == nullptr || node->getParent() == nullptr) return;
    int highest = node->getLocalZOrder();
    for (engine::Node* sibling : node->getParent()->getChildren()) {
        if (sibling != node) highest = std::max(highest, sibling->getLocalZOrder());
    }
    node->setLocalZOrder(highest + 1);
}
