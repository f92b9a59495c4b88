/*
 * Keeps a clamped percentage and a counted reference to a sprite, whose size it takes.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/ui/Sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return engine::create<ProgressTimer>(sprite); }

ProgressTimer::ProgressTimer() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

ProgressTimer::~ProgressTimer() {
    if (sprite_ != nullptr) sprite_->release();
}

bool ProgressTimer::init(Sprite* sprite) {
    if (sprite == nullptr || !Node::init()) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN is tested first because std::clamp would not bring it into range; 130 becomes 100.
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite != sprite_) {
        if (sprite != nullptr) sprite->retain();
        if (sprite_ != nullptr) sprite_->release();
        sprite_ = sprite;
    }
    // Also runs for the same sprite, so setting it again picks up a changed size.
    setContentSize(sprite_ != nullptr ? sprite_->getContentSize() : Size::ZERO);
}

}  // namespace engine
