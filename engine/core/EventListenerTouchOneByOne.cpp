/*
 * Builds the listener through the shared create template; it starts without callbacks and does not
 * swallow.
 */
#include "engine/core/EventListenerTouchOneByOne.h"

#include "engine/base/Create.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return engine::create<EventListenerTouchOneByOne>();
}

}  // namespace engine
