#include "engine/actions/ActionInterval.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    return true;
}

}  // namespace engine
