/*
 * Scrolls a row of full-width pages by moving one container: page i is on screen when the
 * container's x is -i times the window width. setLayers builds the container, the touch listener
 * and the dots, and must run before anything can scroll. Touch moves drag the container and
 * collect samples; the touch's end either hands a tap to the pages or passes the nearest page, a
 * direction and a speed to scrollToPageIndex. That method, which the jump and step calls use too,
 * picks the target, updates pageIndex_ and moves the container.
 */
#include "Classes/PagingLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/KivUtils.h"
#include "Classes/PagingContentLayer.h"
#include "Classes/PagingLayerDelegate.h"
#include "Classes/QVLogger.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr float kPageY = -20;
constexpr float kDragThreshold = 20;
constexpr float kResistance = 2.4f;
constexpr std::size_t kMaxSamples = 10;
constexpr float kDotSpacing = 30;
constexpr float kDotY = 19;
constexpr float kEaseRate = 2;

// -1 when the finger moved right (toward the first page), else 1.
int moveDirection(float currentX, float previousX) { return currentX > previousX ? -1 : 1; }

}  // namespace

PagingLayer* PagingLayer::create() { return engine::create<PagingLayer>(); }

PagingLayer::PagingLayer() = default;

PagingLayer::~PagingLayer() {
    if (pages_ != nullptr) pages_->release();
}

bool PagingLayer::init() {
    if (!engine::LayerColor::init(engine::Color4B(0, 0, 0, 0))) return false;
    windowSize_ = engine::Director::getInstance()->getWinSize();
    touchArea_ = engine::Rect(0, 0, windowSize_.width, windowSize_.height);
    return true;
}

int PagingLayer::pageCount() const { return pages_ == nullptr ? 0 : static_cast<int>(pages_->count()); }

void PagingLayer::setLayers(engine::Array* pages) {
    // Retained before the old array is released, so passing the array already held does not free
    // it.
    if (pages != nullptr) pages->retain();
    if (pages_ != nullptr) pages_->release();
    pages_ = pages;

    const float width = windowWidth();
    container_ = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0), pageCount() * width, windowSize_.height);
    addChild(container_);
    for (int i = 0; i < pageCount(); ++i) {
        auto* page = dynamic_cast<PagingContentLayer*>(pages_->at(static_cast<std::size_t>(i)));
        if (page == nullptr) continue;
        page->setDelegate(this);
        page->setIsDraggable(true);
        page->setPosition(i * width, kPageY);
        // The tag is the index plus one; onTouchContent subtracts the one again.
        container_->addChild(page, i + 1, i + 1);
    }

    if (listener_ == nullptr) {
        listener_ = engine::EventListenerTouchOneByOne::create();
        listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
        listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
        listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    }
    layOutPageControl();
}

void PagingLayer::setSwallowTouches(bool swallow) {
    if (listener_ != nullptr) listener_->setSwallowTouches(swallow);
}

void PagingLayer::layOutPageControl() {
    pageControlBase_ = kiv::createSprite("images/column.png");
    if (pageControlBase_ == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d page control images are missing", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    pageControlBase_->setPosition(windowWidth() * 0.5f, windowSize_.height * 0.5f - 259);
    // Applies a visibility that was set before the dots existed.
    pageControlBase_->setVisible(pagingControlVisible_);
    addChild(pageControlBase_, 10000);
    // Starts half the dots' span left of the middle: five dots 30 apart span 120, so the first
    // stands 60 left of it.
    dotsStartX_ = pageControlBase_->getContentSize().width * 0.5f - (pageCount() * 15.0f - 15.0f);
    for (int i = 0; i < pageCount(); ++i) {
        if (engine::Sprite* dot = kiv::createSprite("images/column_selected_off.png")) {
            dot->setPosition(dotsStartX_ + kDotSpacing * i, kDotY);
            pageControlBase_->addChild(dot);
        }
    }
    marker_ = kiv::createSprite("images/column_selected_yellow.png");
    if (marker_ != nullptr) pageControlBase_->addChild(marker_);
    moveMarker();
}

void PagingLayer::moveMarker() {
    if (marker_ != nullptr) marker_->setPosition(dotsStartX_ + kDotSpacing * pageIndex_, kDotY);
}

engine::Rect PagingLayer::getPagingControlBoundingBox() const {
    return pageControlBase_ != nullptr ? pageControlBase_->getBoundingBox() : engine::Rect();
}

void PagingLayer::setPagingControlOffsetY(float dy) {
    if (pageControlBase_ != nullptr) pageControlBase_->setPositionY(windowSize_.height * 0.5f + dy);
}

void PagingLayer::setPagingControlVisible(bool visible) {
    pagingControlVisible_ = visible;
    if (pageControlBase_ != nullptr) pageControlBase_->setVisible(visible);
}

void PagingLayer::setTouchEnabled(bool enabled) {
    engine::LayerColor::setTouchEnabled(enabled);
    enabled_ = enabled;
}

void PagingLayer::onTouchContent(PagingContentLayer* page, int value) {
    if (delegate_ != nullptr) delegate_->onTouchPagingLayer(page->getTag() - 1, page, value);
}

bool PagingLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!enabled_ || !touchArea_.containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    // -1 means that no move has come yet; onTouchEnded then takes the touch as a tap.
    dragStartX_ = -1;
    sampleDirection_ = 0;
    lastSampleTimeMs_ = 0;
    touching_ = true;
    // Stops only a snap. A running page scroll is left to onTouchMoved, which stops it when the
    // finger moves another way.
    cancelRelocation();
    samples_.clear();
    return true;
}

void PagingLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!enabled_ || container_ == nullptr) return;
    const float currentX = touch->getLocation().x;
    const float previousX = touch->getPreviousLocation().x;
    recordSample(currentX, previousX);
    if (dragStartX_ == -1) dragStartX_ = container_->getPositionX();
    if (moveDirection(currentX, previousX) != direction_) container_->stopAllActions();

    const float startX = touch->getStartLocation().x;
    // Measured from the touch's start and not from the last step, so errors do not add up. With a
    // drag begun at x -640, a touch start of 300 and the finger at 250, the container goes to
    // -690.
    container_->setPositionX(dragStartX_ - (startX - resistedTarget(currentX, startX)));
    announcePageAhead(container_->getPositionX() - dragStartX_);
}

void PagingLayer::recordSample(float currentX, float previousX) {
    const std::int64_t now = engine::clock::nowUnixMs();
    if (!samples_.empty()) {
        const int direction = moveDirection(currentX, previousX);
        if (direction == sampleDirection_) {
            // Dropping the oldest sample limits the speed in onTouchEnded to the latest part of
            // the drag.
            if (samples_.size() >= kMaxSamples) samples_.pop_front();
            if (now - lastSampleTimeMs_ > 1) samples_.push_back(currentX);
        } else {
            // A turn of the finger starts the measurement afresh; the next move puts the first
            // sample into the empty list.
            samples_.clear();
            resetAutoScrollAccel();
        }
        sampleDirection_ = direction;
    } else {
        samples_.push_back(currentX);
        sampleDirection_ = moveDirection(currentX, previousX);
    }
    lastSampleTimeMs_ = now;
}

// Past the first or last page the content follows the finger at 1 - 1/2.4 of its speed.
float PagingLayer::resistedTarget(float currentX, float startX) const {
    // This is the position before the current move is applied, so resistance sets in one move
    // after the edge is passed.
    const float x = container_->getPositionX();
    const bool pastLast = -x > (pageCount() - 1) * windowWidth() && pageIndex_ == pageCount() - 1;
    const bool pastFirst = x > 0 && pageIndex_ == 0;
    // With a start of 300 and the finger at 180, the target is 180 + 120 / 2.4 = 230, so the
    // content moves 70 instead of 120.
    return (pastLast || pastFirst) ? currentX + (startX - currentX) / kResistance : currentX;
}

void PagingLayer::announcePageAhead(float moved) {
    int ahead = 0;
    // Content moving right uncovers the previous page. Within 20 either way nothing is announced,
    // and pageIndex_ stays the same until the release.
    if (moved > kDragThreshold) {
        ahead = pageIndex_ - 1;
    } else if (moved < -kDragThreshold) {
        ahead = pageIndex_ + 1;
    } else {
        return;
    }
    // The inner max keeps the upper bound from falling below the lower one when there are no
    // pages, which std::clamp does not allow.
    ahead = std::clamp(ahead, 0, std::max(pageCount() - 1, 0));
    revealPagesFor(ahead);
    if (delegate_ != nullptr) delegate_->onScrollTo(ahead);
}

void PagingLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (!enabled_) return;
    if (dragStartX_ == -1) {
        // No move came, so this is a tap; it goes to all pages, whether or not they lie under the
        // finger.
        for (int i = 0; i < pageCount(); ++i) {
            if (auto* page = dynamic_cast<PagingContentLayer*>(pages_->at(static_cast<std::size_t>(i)))) {
                page->onTouchEnded(touch, event);
            }
        }
    } else if (container_ != nullptr) {
        const float currentX = touch->getLocation().x;
        const int direction = moveDirection(currentX, touch->getPreviousLocation().x);
        // A distance and not a rate: from the oldest sample kept to the point of release.
        const int speed = samples_.empty() ? 0 : static_cast<int>(std::fabs(samples_.front() - currentX));
        const float width = windowWidth();
        // Picks the page covering the middle of the window: at width 640 and x -700, floor(-380 /
        // 640) is -1, giving page 1; x -1000 gives page 2.
        const int nearest = -static_cast<int>(std::floor((width * 0.5f + container_->getPositionX()) / width));
        scrollToPageIndex(nearest, direction, speed, true, true);
    }
    dragStartX_ = -1;
    samples_.clear();
    touching_ = false;
}

// Direction 0 rules out both the extra pages of a flick and the bounce at an end.
void PagingLayer::jumpTo(int index) { scrollToPageIndex(index, 0, 0, false, false); }

void PagingLayer::pageStep(int index, int direction) {
    if (direction_ != direction) {
        if (container_ != nullptr) container_->stopAllActions();
        resetAutoScrollAccel();
    }
    // 240 stays below the 250 that adds pages, yet it feeds the acceleration, so repeated steps
    // run faster.
    scrollToPageIndex(index, direction, 240, true, false);
}

void PagingLayer::pageTo1Prev() { pageStep(pageIndex_ - 1, -1); }
void PagingLayer::pageTo1Next() { pageStep(pageIndex_ + 1, 1); }
void PagingLayer::pageToFirst() { pageStep(0, -1); }

void PagingLayer::scrollToPageIndex(int index, int direction, int speed, bool animated, bool fromTouch) {
    if (container_ == nullptr || pageCount() == 0) return;
    const int last = pageCount() - 1;
    int target = index < 0 ? 0 : std::min(index, last);
    // The movement points to an end and the target is that end's page, so relocate eases the
    // container there and no pages are added.
    const bool edgeBounce = (direction < 0 && target <= 0) || (direction > 0 && target >= last);
    const bool plain = direction == 0;
    if (!edgeBounce && !plain) {
        if (speed > 250) {
            // Counted from the nearest page: a speed of 300 adds one page, 350 or more adds two.
            target += direction * std::clamp((speed - 250) / 50, -2, 2);
        } else if (index == pageIndex_ && speed > 10) {
            // A shorter flick that leaves the same page nearest still turns one page.
            target += direction;
        }
        target = std::clamp(target, 0, last);
    }

    // Must run before pageIndex_ changes, as it finds the passed pages from the old index. Inside
    // onScrollTo, getPageIndex still gives the old page too.
    revealPagesFor(target);
    if (delegate_ != nullptr) delegate_->onScrollTo(target);
    pageIndex_ = target;
    direction_ = direction;
    moveMarker();

    const engine::Vec2 destination(-windowWidth() * target, container_->getPositionY());
    if (!animated) {
        container_->setPosition(destination);
        return;
    }
    const float distance = std::fabs(destination.x - container_->getPositionX());
    // The new number makes a pending settle of an earlier scroll do nothing.
    ++scrollSerial_;
    if (edgeBounce) {
        relocate(distance / (fromTouch ? 1000.0f : 2500.0f), destination, true, fromTouch);
    } else if (plain) {
        relocate(distance / 500.0f, destination, false, false);
    } else {
        // Speeds add up until the direction turns or a scroll settles. For a distance of 640, a
        // first step of 240 takes 640 / 640 = 1 second and a second one 640 / 880, about 0.73.
        acceleration_ += speed;
        const float duration = std::min(distance / static_cast<float>(acceleration_ + 400), 2.0f);
        engine::Action* scroll = container_->runAction(
            engine::EaseExponentialOut::create(engine::MoveTo::create(duration, destination)));
        if (scroll != nullptr) scroll->setTag(kScrollTag);
        const int serial = scrollSerial_;
        // Runs on the pager and not on the container, so stopping the container's actions does not
        // cancel it.
        engine::Action* settleCheck = runAction(engine::Sequence::create(
            engine::DelayTime::create(1.0f), engine::CallFunc::create([this, serial] { settle(serial); })));
        if (settleCheck != nullptr) settleCheck->setTag(kSettleTag);
    }
}

// Replaces what is left of a scroll by a one-second glide to the page, unless a newer scroll has
// begun.
void PagingLayer::settle(int serial) {
    if (serial != scrollSerial_ || container_ == nullptr) return;
    container_->stopAllActions();
    relocate(1.0f, engine::Vec2(-windowWidth() * pageIndex_, container_->getPositionY()), false, false);
    resetAutoScrollAccel();
}

void PagingLayer::relocate(float duration, const engine::Vec2& destination, bool interrupting, bool easeInOut) {
    // A finger on the pager holds off a plain snap. The bounce at the end of a touch must pass as
    // interrupting, since touching_ is still true then.
    if (touching_ && !interrupting) return;
    cancelRelocation();
    engine::ActionInterval* move = engine::MoveTo::create(duration, destination);
    engine::Action* relocation = nullptr;
    if (interrupting) {
        container_->stopAllActions();
        relocation = container_->runAction(easeInOut ? static_cast<engine::Action*>(engine::EaseInOut::create(move, kEaseRate))
                                                     : engine::EaseOut::create(move, kEaseRate));
        if (relocation != nullptr) relocation->setTag(kInterruptingRelocateTag);
    } else {
        relocation = container_->runAction(engine::EaseOut::create(move, kEaseRate));
        if (relocation != nullptr) relocation->setTag(kRelocateTag);
    }
    // Starts again at -1 before the increment could overflow an int.
    if (scrollSerial_ > kSerialWrapAbove) scrollSerial_ = -1;
}

void PagingLayer::cancelRelocation() {
    if (container_ == nullptr) return;
    container_->stopActionByTag(kRelocateTag);
    container_->stopActionByTag(kInterruptingRelocateTag);
}

// Makes visible the pages that the viewport of page `target` shows and those passed on the way.
void PagingLayer::revealPagesFor(int target) {
    if (target == pageIndex_) return;
    const float width = windowWidth();
    const engine::Rect viewport(width * target, 0, width, windowSize_.height);
    const int from = std::min(pageIndex_, target);
    const int to = std::max(pageIndex_, target);
    for (int i = 0; i < pageCount(); ++i) {
        auto* page = dynamic_cast<engine::Node*>(pages_->at(static_cast<std::size_t>(i)));
        if (page == nullptr) continue;
        engine::Rect box = page->getBoundingBox();
        // Shrunk by one on each side, so a neighbour that merely shares an edge with the viewport
        // does not count.
        box = engine::Rect(box.origin.x + 1, box.origin.y + 1, box.size.width - 2, box.size.height - 2);
        if (box.intersectsRect(viewport) || (i >= from && i <= to)) page->setVisible(true);
    }
}
