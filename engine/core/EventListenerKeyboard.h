#pragma once

#include <functional>

#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"

namespace engine {

class Event;

// Receives key presses and releases. Either callback may be left empty.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    bool isComplete() const override { return onKeyPressed || onKeyReleased; }

    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
