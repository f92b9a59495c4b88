#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/ui/Control.h"

namespace kiv {

// The handler of a layout's control selector, out of a screen's table of selector names and
// member functions; empty when the table lacks the name.
template <class Owner>
using ControlHandlerOf = void (Owner::*)(engine::Ref*, engine::Control::EventType);

template <class Owner>
std::function<void(engine::Ref*, engine::Control::EventType)> controlHandler(
    Owner* owner, const std::string& name,
    std::initializer_list<std::pair<const char*, ControlHandlerOf<Owner>>> handlers) {
    for (const auto& [selector, handler] : handlers) {
        if (name != selector) continue;
        return [owner, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
            (owner->*handler)(sender, event);
        };
    }
    return {};
}

}  // namespace kiv
