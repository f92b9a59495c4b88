/*
 * Creates a wait from its duration alone.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/Create.h"

namespace engine {

DelayTime* DelayTime::create(double duration) { return engine::create<DelayTime>(duration); }

}  // namespace engine
