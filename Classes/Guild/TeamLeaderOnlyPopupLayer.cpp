/*
 * Shows a modal notice with a single button. The listener set in onEnter() blocks what lies
 * behind; the button starts the outro, whose callback, closePopup(), takes the notice out of the
 * scene.
 */
#include "Classes/Guild/TeamLeaderOnlyPopupLayer.h"

#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"

TeamLeaderOnlyPopupLayer* TeamLeaderOnlyPopupLayer::create() { return engine::create<TeamLeaderOnlyPopupLayer>(); }

std::function<void(engine::Ref*, engine::Control::EventType)> TeamLeaderOnlyPopupLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // Other selectors and other targets get an empty function.
    if (target != this || name != "onLeaderOnlyClosePushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onClosePushed(sender, event); };
}

// The notice keeps no pointers to layout nodes, so nothing is left to set up.
void TeamLeaderOnlyPopupLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

void TeamLeaderOnlyPopupLayer::onEnter() {
    QVLayer::onEnter();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claims each touch, wherever it lands; unlike the button, a touch outside does not close the
    // notice.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void TeamLeaderOnlyPopupLayer::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    QVLayer::onExit();
}

void TeamLeaderOnlyPopupLayer::onClosePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // Removal waits for the outro's end, otherwise it would not be seen.
    outroWithCallback(this, callfunc_selector(TeamLeaderOnlyPopupLayer::closePopup));
}

void TeamLeaderOnlyPopupLayer::closePopup() {
    // Called from the popup's own timeline: stay alive to the end of the frame.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}
