/*
 * Turns a tap into a mode flip with an animation. onNodeLoaded() builds the animation, shows
 * normal mode and registers for touches. A tap then runs takesTouch(), toggle() and onChanged(),
 * which stores the mode and tells the delegate, whereas setOn() stores and shows it silently. The
 * animation's state doubles as the lock: while a section plays, touches are refused.
 */
#include "Classes/DungeonHardSwitchControl.h"

#include "Classes/DungeonHardSwitchControlDelegate.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/sam/SamNode.h"

DungeonHardSwitchControl* DungeonHardSwitchControl::create() { return engine::create<DungeonHardSwitchControl>(); }

DungeonHardSwitchControl::~DungeonHardSwitchControl() {
    // The animation holds this control as its listener; if something else keeps it alive, it must
    // not call a destroyed object.
    if (switchAnimation_ != nullptr) switchAnimation_->setListener(nullptr);
}

void DungeonHardSwitchControl::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    switchAnimation_ = kiv::createSuperAnimNodeFromFile(kAnimationFile, 0, this);
    if (switchAnimation_ != nullptr) {
        const engine::Size size = getContentSize();
        switchAnimation_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        switchAnimation_->setPosition(size.width / 2, size.height / 2);
        addChild(switchAnimation_);
        switchAnimation_->playSection(kNormalLoop, true);
    }
    // Runs even when the animation could not be made, so the mode is set either way.
    setOn(false);
    addTouchListener();
}

void DungeonHardSwitchControl::setOn(bool on) {
    on_ = on;
    if (switchAnimation_ != nullptr) switchAnimation_->playSection(on ? kHardLoop : kNormalLoop, false);
}

void DungeonHardSwitchControl::onSectionEnd(int, const std::string&) {
    // A looping section stops here too: the switch rests until the next flip.
    if (switchAnimation_ != nullptr) switchAnimation_->pause();
}

void DungeonHardSwitchControl::onTimeEvent(int, const std::string&, int) {}

void DungeonHardSwitchControl::addTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    if (listener == nullptr) return;
    listener->setSwallowTouches(true);
    // A refused touch stays available to other listeners; an accepted one is swallowed and brings
    // the matching end event.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return takesTouch(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // Checked again at release, so a finger that slid off the control does not flip it.
        if (takesTouch(touch)) toggle();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool DungeonHardSwitchControl::takesTouch(engine::Touch* touch) const {
    const bool playing = switchAnimation_ != nullptr && switchAnimation_->isPlaying();
    if (playing || !isVisible()) return false;
    const engine::Size size = getContentSize();
    // The touch is converted to local coordinates, hence a rectangle starting at 0, 0.
    return engine::Rect(0, 0, size.width, size.height).containsPoint(convertTouchToNodeSpace(touch));
}

void DungeonHardSwitchControl::toggle() {
    const bool toHard = !on_;
    if (switchAnimation_ != nullptr) switchAnimation_->playSection(toHard ? kToHard : kToNormal, false);
    // The delegate hears at once, not when the flip animation ends.
    onChanged(toHard);
}

void DungeonHardSwitchControl::onChanged(bool on) {
    // Stored before the call, so isOn() already gives the new mode inside the delegate.
    on_ = on;
    if (delegate_ != nullptr) delegate_->onSwitchChanged(this, on);
}
