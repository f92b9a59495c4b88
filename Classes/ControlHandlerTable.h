#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "engine/ui/Control.h"

namespace kiv {

// A screen's control handlers by selector name, as one table instead of a chain of name tests.
template <class Owner>
using ControlHandlerEntry = std::pair<const char*, void (Owner::*)(engine::Ref*, engine::Control::EventType)>;

// The handler of that name in the table, bound to the owner; empty when the table has none.
template <class Owner, std::size_t N>
std::function<void(engine::Ref*, engine::Control::EventType)> controlHandlerNamed(
    Owner* owner, const std::string& name, const ControlHandlerEntry<Owner> (&table)[N]) {
    for (const auto& [selector, handler] : table) {
        if (name == selector) {
            return [owner, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
                (owner->*handler)(sender, event);
            };
        }
    }
    return {};
}

}  // namespace kiv
