/*
 * Supplies a node that init sizes to the window, with touch handlers that do nothing until
 * overridden; the default began claims no touch.
 */
#include "engine/core/Layer.h"

#include "engine/base/Create.h"
#include "engine/core/Director.h"

namespace engine {

Layer* Layer::create() { return engine::create<Layer>(); }

Layer::Layer() {
    // The position then means the lower-left corner, while the middle anchor remains the pivot for
    // scaling and rotation.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Layer::onTouchBegan(Touch*, Event*) { return false; }

void Layer::onTouchMoved(Touch*, Event*) {}

void Layer::onTouchEnded(Touch*, Event*) {}

void Layer::onTouchCancelled(Touch*, Event*) {}

void Layer::setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

void Layer::setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }

}  // namespace engine
