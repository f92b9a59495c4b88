/*
 * Shows a percentage with a bar, a progress bar and up to three ball sprites, and changes it by
 * touch. The bar's texture gives the slider its size; placeParts derives the other positions from
 * that size and percent_, then showBall picks the visible ball. A touch is tracked by its ID, and
 * each move reports the touch first and the new percentage after it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/core/Touch.h"
#include "engine/ui/LayerTouchListener.h"
#include "engine/ui/Sprite.h"

namespace engine {

Slider* Slider::create() { return engine::create<Slider>(); }

Slider::Slider() {
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Slider::init() {
    if (!Node::init()) return false;
    setTouchEnabled(true);
    addLayerTouchListener(this);
    return true;
}

// The old part is removed even when the new one is not created, so the caller must store the
// result, null included.
Sprite* Slider::replacePart(Sprite* old, const std::string& file, int z) {
    if (old != nullptr) removeChild(old, true);
    if (file.empty()) return nullptr;
    Sprite* part = Sprite::create(file);
    if (part != nullptr) addChild(part, z);
    return part;
}

void Slider::loadBarTexture(const std::string& file) {
    bar_ = replacePart(bar_, file, 0);
    setContentSize(bar_ != nullptr ? bar_->getContentSize() : Size::ZERO);
    placeParts();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    ballNormal_ = replacePart(ballNormal_, normal, 2);
    ballPressed_ = replacePart(ballPressed_, pressed, 2);
    ballDisabled_ = replacePart(ballDisabled_, disabled, 2);
    placeParts();
}

void Slider::loadProgressBarTexture(const std::string& file) {
    progressBar_ = replacePart(progressBar_, file, 1);
    placeParts();
}

// Does not call the percent listener; only touches do.
void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    placeParts();
}

void Slider::setEnabled(bool enabled) {
    enabled_ = enabled;
    showBall();
}

void Slider::placeParts() {
    const Size& size = getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    if (bar_ != nullptr) bar_->setPosition(centre);
    if (progressBar_ != nullptr) {
        // Anchored at its left edge, the bar shrinks towards the left. At 40 percent on a slider
        // 200 wide it is scaled to 0.4 and the ball sits at x = 80.
        progressBar_->setAnchorPoint(Vec2(0, 0.5f));
        progressBar_->setPosition(0, centre.y);
        progressBar_->setScaleX(static_cast<float>(percent_) / 100);
    }
    const Vec2 ball(size.width * static_cast<float>(percent_) / 100, centre.y);
    for (Sprite* part : {ballNormal_, ballPressed_, ballDisabled_}) {
        if (part != nullptr) part->setPosition(ball);
    }
    showBall();
}

void Slider::showBall() {
    // A state without a ball of its own falls back to the normal one.
    Sprite* shown = ballNormal_;
    if (!enabled_ && ballDisabled_ != nullptr) shown = ballDisabled_;
    if (enabled_ && tracking_ && ballPressed_ != nullptr) shown = ballPressed_;
    for (Sprite* part : {ballNormal_, ballPressed_, ballDisabled_}) {
        if (part != nullptr) part->setVisible(part == shown);
    }
}

// --- Touch -----------------------------------------------------------------------------------

bool Slider::isTracking(const Touch* touch) const { return tracking_ && touch->getID() == trackedTouchId_; }

void Slider::setPercentFromTouch(const Touch* touch) {
    const float width = getContentSize().width;
    if (width <= 0) return;
    const float x = convertTouchToNodeSpace(touch).x;
    const float percent = std::trunc(100 * x / width);
    // Clamped while still a float, because casting a value outside int's range is undefined. A
    // touch at x = 75 of 200 gives 37.5, cut to 37.
    setPercent(static_cast<int>(std::clamp(percent, 0.0f, 100.0f)));
}

bool Slider::onTouchBegan(Touch* touch, Event*) {
    // The bounding box is in the parent's space, so the touch is converted there too.
    const Vec2 point = getParent() != nullptr ? getParent()->convertTouchToNodeSpace(touch) : touch->getLocation();
    if (tracking_ || !enabled_ || !isTouchEnabled() || !isVisibleInTree() || !getBoundingBox().containsPoint(point)) {
        return false;
    }
    // Set before setPercentFromTouch, whose path through placeParts to showBall then shows the
    // pressed ball.
    tracking_ = true;
    trackedTouchId_ = touch->getID();
    retain();  // a listener may remove the slider
    sendTouchEvent(TouchEventType::BEGAN);
    setPercentFromTouch(touch);
    sendPercentChanged();
    release();
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event*) {
    if (!isTracking(touch)) return;
    // The slider is still used after the first listener returns, so it must outlive a removal
    // there.
    retain();
    sendTouchEvent(TouchEventType::MOVED);
    setPercentFromTouch(touch);
    sendPercentChanged();
    release();
}

void Slider::onTouchEnded(Touch* touch, Event*) {
    if (!isTracking(touch)) return;
    // Cleared before the listener runs, so it sees a finished touch; nothing uses the slider
    // afterwards.
    tracking_ = false;
    showBall();
    sendTouchEvent(TouchEventType::ENDED);
}

void Slider::onTouchCancelled(Touch* touch, Event*) {
    if (!isTracking(touch)) return;
    tracking_ = false;
    showBall();
    sendTouchEvent(TouchEventType::CANCELED);
}

void Slider::sendTouchEvent(TouchEventType type) {
    if (touchListener_) {
        // The copy stays valid if the call replaces the listener or destroys the slider.
        TouchListener listener = touchListener_;
        listener(this, type);
    }
}

void Slider::sendPercentChanged() {
    if (percentListener_) {
        PercentListener listener = percentListener_;
        listener(this, EventType::ON_PERCENTAGE_CHANGED);
    }
}

}  // namespace engine
