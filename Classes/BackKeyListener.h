#pragma once

#include <functional>

namespace kiv {

// What the back key does while its entry is on top of a scene's stack. An empty one swallows
// the key.
using BackKeyListener = std::function<void()>;

}  // namespace kiv
