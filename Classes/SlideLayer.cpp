/*
 * Lets a finger drag a panel sideways between two positions that the subclass supplies. The touch
 * listener lives from onEnter to onExit. A touch that starts on the handle begins a drag, each
 * move shifts slideTarget within the two positions, and the end of the touch hands over to
 * openAction or closeAction, which glide it the rest of the way. The flags dragging_, handleTap_
 * and opening_ carry the state of one touch from handler to handler.
 */
#include "Classes/SlideLayer.h"

#include <algorithm>

#include "engine/actions/MoveTo.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"

SlideLayer::SlideLayer() : slideTarget(this) {}

// The rectangle is in the handle's own space, so it starts at 0,0 wherever the handle stands.
// isIntersectHandle converts the touch into that same space before comparing; an override must
// keep to it.
engine::Rect SlideLayer::getHandleRect() {
    const engine::Size size = getHandleNode()->getContentSize();
    return engine::Rect(0, 0, size.width, size.height);
}

bool SlideLayer::isIntersectHandle(engine::Touch* touch) {
    return getHandleRect().containsPoint(getHandleNode()->convertToNodeSpace(touch->getLocation()));
}

void SlideLayer::openAction() { moveAction(getOpenPosition()); }

void SlideLayer::closeAction() { moveAction(getClosedPosition()); }

void SlideLayer::moveAction(const engine::Vec2& position) {
    // A glide still running is stopped first, since two moves at once would both set the position.
    // The tag set below is what lets the next call find this one.
    slideTarget->stopActionByTag(kMoveTag);
    engine::Action* move = slideTarget->runAction(engine::MoveTo::create(kMoveSeconds, position));
    if (move != nullptr) move->setTag(kMoveTag);
}

void SlideLayer::onEnter() {
    QVLayer::onEnter();
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    // The dispatcher keeps the listener alive from here on; onExit must remove it and clear the
    // pointer, as the callbacks capture this layer.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void SlideLayer::onExit() {
    if (listener_ != nullptr) {
        getEventDispatcher()->removeEventListener(listener_);
        listener_ = nullptr;
    }
    QVLayer::onExit();
}

bool SlideLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    dragging_ = false;
    if (isIntersectHandle(touch)) {
        // The touch counts as a tap until it leaves the handle, and so far as an opening one.
        opening_ = dragging_ = handleTap_ = true;
    } else {
        engine::Node* panel = getPanelNode();
        const engine::Rect panelRect(0, 0, panel->getContentSize().width, panel->getContentSize().height);
        // A touch on the panel itself is accepted but leaves dragging_ false, so the later
        // handlers ignore it.
        if (!panelRect.containsPoint(panel->convertToNodeSpace(touch->getLocation()))) return false;
    }
    return true;
}

void SlideLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!dragging_) return;
    // Once the finger has left the handle the touch is a drag for good; coming back does not make
    // it a tap again.
    if (handleTap_) {
        engine::Vec2 point = convertToNodeSpace(touch->getLocation());
        point.x += getPositionX();
        if (!getHandleNode()->getBoundingBox().containsPoint(point)) handleTap_ = false;
    }
    const float dx = touch->getLocationInView().x - touch->getPreviousLocationInView().x;
    slideTarget->setPositionX(clampedTargetX(dx));
}

// The target's x after a move of dx, kept between the closed and open positions; the way the
// finger went decides which of the two the panel heads for.
float SlideLayer::clampedTargetX(float dx) {
    const float closedX = getClosedPosition().x;
    const float openX = getOpenPosition().x;
    const float movedX = slideTarget->getPositionX() + dx;
    // With closed at 300 and open at 100, a target at 120 moved by -50 would reach 70; it stops at
    // 100 and opening_ becomes true.
    if (closedX > openX) {
        opening_ = dx < 0;
        return std::clamp(movedX, openX, closedX);
    }
    if (openX > closedX) {
        opening_ = dx > 0;
        return std::clamp(movedX, closedX, openX);
    }
    return getPositionX();
}

void SlideLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    if (dragging_) {
        getHandleNode()->setScale(1);
        const float middleX = (getClosedPosition().x + getOpenPosition().x) / 2;
        // A tap has no direction, so the resting place decides: with closed at 300 and open at 100
        // the middle is 200, and a panel at 300 opens while one at 100 closes.
        const bool open = handleTap_ ? slideTarget->getPositionX() > middleX : opening_;
        if (open) {
            openAction();
        } else {
            closeAction();
        }
        handleTap_ = false;
    }
}

// An interrupted touch settles the panel just as a lifted finger does, so it is not left halfway.
void SlideLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }
