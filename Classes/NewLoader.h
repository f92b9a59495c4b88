#pragma once

#include "engine/base/Create.h"

namespace kiv {

// The factory every layout loader offers the registry: a new loader, autoreleased, or null when
// out of memory.
template <class Loader>
Loader* newLoader() {
    return engine::create<Loader>();
}

}  // namespace kiv
