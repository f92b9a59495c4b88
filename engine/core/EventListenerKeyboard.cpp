/*
 * Builds the listener through the shared create template, with both callbacks still empty.
 */
#include "engine/core/EventListenerKeyboard.h"

#include "engine/base/Create.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return engine::create<EventListenerKeyboard>();
}

}  // namespace engine
