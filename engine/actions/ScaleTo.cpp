/*
 * Blends both scale axes linearly from the values read at the start to an end chosen by a virtual
 * hook. The given values are kept apart from the end values, so a subclass can work out a new end
 * at each start without losing its input.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(double duration, float scale) { return engine::create<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    return engine::create<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(double duration, float scaleX, float scaleY) {
    givenX_ = scaleX;
    givenY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target == nullptr) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // Comes after both reads, because an override may build the end from them.
    chooseEndScale(startX_, startY_);
}

void ScaleTo::chooseEndScale(float, float) { setEndScale(givenX_, givenY_); }

void ScaleTo::setEndScale(float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
}

void ScaleTo::update(float t) {
    // From 1 to 3, t = 0.25 gives 1.5.
    if (Node* target = getTarget()) target->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
