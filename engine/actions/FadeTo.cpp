/*
 * Records the target's opacity when started and sets a linear blend towards the end value on each
 * update.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {

FadeTo* FadeTo::create(double duration, std::uint8_t opacity) { return engine::create<FadeTo>(duration, opacity); }

bool FadeTo::init(double duration, std::uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* target = getTarget()) {
        // The float difference may be negative: from 200 to 100, t = 0.25 gives 175.
        const float value = start_ + (float(end_) - float(start_)) * t;
        // Clamping before the cast keeps a t outside 0 to 1 from wrapping round the 8-bit range.
        target->setOpacity(static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 255.0f))));
    }
}

}  // namespace engine
