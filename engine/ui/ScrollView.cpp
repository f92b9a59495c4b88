/*
 * Turns touches into moves of a container whose position is the content offset. Drags, the glide
 * and ScrollOffsetTo all move it through moveContentTo, which tells the delegate. One touch is
 * tracked by its ID until it ends or is cancelled; releasing a drag starts a per-frame glide, and
 * when that has slowed down a short action brings an out-of-bounds offset back. The offset and
 * size getters need the container that init sets.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/core/Touch.h"
#include "engine/ui/LayerTouchListener.h"
#include "engine/ui/ScrollOffsetTo.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {
namespace {

// Separate tags let stopDeceleration end a return into bounds while an animated offset runs on;
// setContentOffsetInDuration stops both.
constexpr int kAnimatedOffsetTag = 0x5C011;
constexpr int kReturnIntoBoundsTag = 0x5C012;
const char* const kDecelerationKey = "ScrollView.decelerate";

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return engine::create<ScrollView>(viewSize, container);
}

ScrollView::ScrollView() = default;

bool ScrollView::init(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    setContainer(container != nullptr ? container : Node::create());
    setViewSize(viewSize);
    setTouchEnabled(true);
    addLayerTouchListener(this);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // Named on the base class because ScrollView's own setContentSize resizes the container.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (container == nullptr || container == container_) return;
    if (container_ != nullptr) removeChild(container_, true);
    container_ = container;
    // With its anchor at (0, 0) the container's position is its lower-left corner, as the bounds
    // assume.
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2::ZERO);
    addChild(container_);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_ != nullptr) container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const { return container_->getContentSize(); }

void ScrollView::setDirection(Direction direction) { direction_ = direction; }

void ScrollView::setZoomScale(float scale) {
    zoomScale_ = scale;
    if (delegate_ != nullptr) delegate_->scrollViewDidZoom(this);
}

// --- Offsets ---------------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    const Vec2 target = bounceable_ ? offset : clampOffsetToBounds(offset);
    if (animated) {
        setContentOffsetInDuration(target, kAnimatedOffsetDuration);
        return;
    }
    moveContentTo(target);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    // An earlier action left running would keep writing the same position and compete with the new
    // one.
    stopActionByTag(kAnimatedOffsetTag);
    stopActionByTag(kReturnIntoBoundsTag);
    auto* action = ScrollOffsetTo::create(duration, offset);
    action->setTag(kAnimatedOffsetTag);
    runAction(action);
}

void ScrollView::moveContentTo(const Vec2& offset) {
    container_->setPosition(offset);
    contentOffsetChanged();
}

void ScrollView::contentOffsetChanged() {
    if (delegate_ != nullptr) delegate_->scrollViewDidScroll(this);
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2::ZERO; }

// The offset that lines up the far edges of content and view: a view 100 wide on content 300 wide
// gives -200 at zoom 1, and -500 at zoom 2.
Vec2 ScrollView::minContainerOffset() const {
    const Size& content = container_->getContentSize();
    return {viewSize_.width - content.width * zoomScale_, viewSize_.height - content.height * zoomScale_};
}

Vec2 ScrollView::clampOffsetToBounds(const Vec2& offset) const {
    // Content smaller than the view puts the minimum above the maximum, while std::clamp needs its
    // low end first. Ordering the ends handles both: a view of 100 on content of 60 allows offsets
    // from 0 to 40.
    const Vec2 a = minContainerOffset();
    const Vec2 b = maxContainerOffset();
    return {std::clamp(offset.x, std::min(a.x, b.x), std::max(a.x, b.x)),
            std::clamp(offset.y, std::min(a.y, b.y), std::max(a.y, b.y))};
}

bool ScrollView::isOffsetInBounds(const Vec2& offset) const { return clampOffsetToBounds(offset) == offset; }

// --- Touch -----------------------------------------------------------------------------------

bool ScrollView::isTrackingTouch(const Touch* touch) const {
    return tracking_ && touch != nullptr && touch->getID() == trackedTouchId_;
}

bool ScrollView::isTouchInView(const Touch* touch) const {
    return Rect(Vec2::ZERO, viewSize_).containsPoint(convertTouchToNodeSpace(touch));
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while one is tracked.
    if (!isTouchEnabled() || !isVisibleInTree() || tracking_ || !isTouchInView(touch)) return false;
    // Otherwise the glide would go on moving the content under the finger.
    stopDeceleration();
    tracking_ = true;
    trackedTouchId_ = touch->getID();
    touchMoved_ = false;
    dragging_ = false;
    scrollDistance_ = Vec2::ZERO;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!isTrackingTouch(touch)) return;
    if (!touchMoved_) {
        // The move that makes the touch a drag only marks it; later moves scroll.
        if (touch->getLocation().distance(touch->getStartLocation()) > kDragThreshold) {
            touchMoved_ = true;
            dragging_ = true;
        }
        return;
    }
    // Kept in a field because the glide starts from the last delta of the drag.
    scrollDistance_ = touchDeltaAlongDirection(touch);
    const Vec2 moved = getContentOffset() + scrollDistance_;
    moveContentTo(bounceable_ ? moved : clampOffsetToBounds(moved));
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (!isTrackingTouch(touch)) return;
    // Read first, since endTracking clears touchMoved_.
    const bool wasDrag = touchMoved_;
    endTracking();
    if (wasDrag) {
        startDeceleration();
    } else {
        // The touch may have stopped a return into bounds halfway; without a drag there is no
        // glide to restart it.
        returnIntoBounds();
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (!isTrackingTouch(touch)) return;
    endTracking();
    returnIntoBounds();
}

void ScrollView::cancelAllTouches() { endTracking(); }

void ScrollView::endTracking() {
    tracking_ = false;
    touchMoved_ = false;
    dragging_ = false;
}

Vec2 ScrollView::touchDeltaAlongDirection(const Touch* touch) const {
    // Both points are converted before subtracting, so the delta is in the view's own units even
    // when the view is scaled.
    const Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    switch (direction_) {
        case Direction::NONE: return Vec2::ZERO;
        case Direction::HORIZONTAL: return {delta.x, 0};
        case Direction::VERTICAL: return {0, delta.y};
        case Direction::BOTH: return delta;
    }
    return Vec2::ZERO;
}

// --- Glide and return into bounds ------------------------------------------------------------

void ScrollView::startDeceleration() {
    schedule([this](float) { decelerate(); }, kDecelerationKey);
}

// One glide step per frame: move by scrollDistance_, then shrink it. A last delta of 10 moves the
// content by 10, 9.5, 9.025 and so on; the 45th step leaves about 0.99, which ends the glide. Both
// axes must be at or below the stop value, so a slow axis keeps moving while the other is fast.
void ScrollView::decelerate() {
    const Vec2 current = getContentOffset();
    Vec2 next = current + scrollDistance_;
    if (!bounceable_) next = clampOffsetToBounds(next);
    scrollDistance_ *= kDecelerationRate;
    if (next != current) moveContentTo(next);
    if (std::fabs(scrollDistance_.x) <= kDecelerationStop && std::fabs(scrollDistance_.y) <= kDecelerationStop) {
        unschedule(kDecelerationKey);
        returnIntoBounds();
    }
}

void ScrollView::returnIntoBounds() {
    const Vec2 offset = getContentOffset();
    const Vec2 inBounds = clampOffsetToBounds(offset);
    // Clamping leaves an in-bounds offset exactly as it was, so the exact comparison is enough,
    // and no action is started.
    if (inBounds == offset) return;
    stopActionByTag(kReturnIntoBoundsTag);
    auto* action = ScrollOffsetTo::create(kAnimatedOffsetDuration, inBounds);
    action->setTag(kReturnIntoBoundsTag);
    runAction(action);
}

void ScrollView::stopDeceleration() {
    unschedule(kDecelerationKey);
    stopActionByTag(kReturnIntoBoundsTag);
}

}  // namespace engine
