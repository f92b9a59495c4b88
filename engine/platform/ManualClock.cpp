/*
 * Counts the step as elapsed before running the frame with it.
 */
#include "engine/platform/ManualClock.h"

#include "engine/core/Director.h"

namespace engine {

void ManualClock::step(float dt) {
    elapsed_ += dt;
    Director::getInstance()->mainLoop(dt);
}

}  // namespace engine
