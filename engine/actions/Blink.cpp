/*
 * Derives visibility from progress alone, so skipped frames cannot put the blinking out of step.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {

Blink* Blink::create(double duration, int times) { return engine::create<Blink>(duration, times); }

bool Blink::init(double duration, int times) {
    times_ = times > 0 ? times : 0;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) startVisible_ = target->isVisible();
}

void Blink::update(float t) {
    Node* target = getTarget();
    if (target == nullptr || times_ == 0) return;
    const float slice = 1.0f / times_;
    // Each slice is hidden first, then visible: with 2 times a slice is 0.5, so t = 0.3 shows the
    // target and t = 0.6 hides it.
    target->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    // Must come before the base stop, which clears the target.
    if (Node* target = getTarget()) target->setVisible(startVisible_);
    ActionInterval::stop();
}

}  // namespace engine
