#pragma once

#include <new>

namespace kiv {

// The factory every layout loader offers the registry: a new loader, autoreleased, or null when
// out of memory.
template <class Loader>
Loader* newLoader() {
    auto* made = new (std::nothrow) Loader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

}  // namespace kiv
