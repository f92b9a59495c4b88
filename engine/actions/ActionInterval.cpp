/*
 * Passes the duration on unchecked and reports success for any value.
 */
#include "engine/actions/ActionInterval.h"

namespace engine {

bool ActionInterval::initWithDuration(double duration) {
    setDuration(duration);
    return true;
}

}  // namespace engine
