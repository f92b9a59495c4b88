/*
 * Builds a switch out of stacked child nodes and turns one claimed touch at a time into an on or
 * off state. onTouchBegan claims the touch and records its id, later moves may mark it as a drag,
 * and onTouchEnded resolves it. Changes by the user pass through setOnByUser, which calls setOn
 * and then sends the event. The state shows only as visibility, so showState must follow each
 * change of on_.
 */
#include "engine/ui/ControlSwitch.h"

#include "engine/base/Create.h"
#include "engine/core/Touch.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace engine {

ControlSwitch* ControlSwitch::create(Sprite* mask, Sprite* onSprite, Sprite* offSprite, Sprite* thumb, Label* onLabel,
                                     Label* offLabel) {
    return engine::create<ControlSwitch>(mask, onSprite, offSprite, thumb, onLabel, offLabel);
}

bool ControlSwitch::init(Sprite* mask, Sprite* onSprite, Sprite* offSprite, Sprite* thumb, Label* onLabel,
                         Label* offLabel) {
    if (!Control::init() || mask == nullptr) return false;
    // The size must be set before the parts are added, because addPart centres each one on it.
    setContentSize(mask->getContentSize());
    onSprite_ = onSprite;
    offSprite_ = offSprite;
    onLabel_ = onLabel;
    offLabel_ = offLabel;
    addPart(mask, 0);
    addPart(onSprite, 1);
    addPart(offSprite, 1);
    addPart(onLabel, 2);
    addPart(offLabel, 2);
    addPart(thumb, 3);
    showState();
    return true;
}

void ControlSwitch::addPart(Node* part, int z) {
    if (part == nullptr) return;
    const Size& size = getContentSize();
    part->setPosition(size.width / 2, size.height / 2);
    addChild(part, z);
}

bool ControlSwitch::isTracking(const Touch* touch) const { return tracking_ && touch->getID() == trackedTouchId_; }

void ControlSwitch::setOn(bool on, bool) {
    on_ = on;
    showState();
}

void ControlSwitch::showState() {
    if (onSprite_ != nullptr) onSprite_->setVisible(on_);
    if (onLabel_ != nullptr) onLabel_->setVisible(on_);
    if (offSprite_ != nullptr) offSprite_->setVisible(!on_);
    if (offLabel_ != nullptr) offLabel_->setVisible(!on_);
}

void ControlSwitch::setOnByUser(bool on) {
    // A drag that ends in the half already selected changes nothing and sends no event.
    if (on == on_) return;
    setOn(on);
    sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

bool ControlSwitch::onTouchBegan(Touch* touch, Event*) {
    if (tracking_ || !canClaimTouches() || !isTouchInside(touch)) return false;
    tracking_ = true;
    trackedTouchId_ = touch->getID();
    dragged_ = false;
    return true;
}

void ControlSwitch::onTouchMoved(Touch* touch, Event*) {
    if (!isTracking(touch)) return;
    // The mark sticks: a finger that moves 20 points away and comes back still ends as a drag, not
    // a tap.
    if (touch->getLocation().distance(touch->getStartLocation()) > kDragThreshold) dragged_ = true;
}

void ControlSwitch::onTouchEnded(Touch* touch, Event*) {
    if (!isTracking(touch)) return;
    tracking_ = false;
    if (!dragged_) {
        setOnByUser(!on_);
        return;
    }
    // With a width of 100, an end at x = 50 gives on and x = 49 gives off; an end outside the
    // switch counts too, so x = -20 is off.
    setOnByUser(convertTouchToNodeSpace(touch).x >= getContentSize().width / 2);
}

void ControlSwitch::onTouchCancelled(Touch* touch, Event*) {
    if (isTracking(touch)) tracking_ = false;
}

std::string ControlSwitch::getTestText() const { return on_ ? "on" : "off"; }

}  // namespace engine
