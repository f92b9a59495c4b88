#pragma once

#include <cassert>

namespace engine {

// The thread that owns every engine object: the one that loaded the engine, unless a host or
// harness names another with markCurrentThreadAsMain().
bool isMainThread();
void markCurrentThreadAsMain();

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT_MAIN_THREAD() ((void)0)
#else
#define ENGINE_ASSERT_MAIN_THREAD() assert(engine::isMainThread() && "engine object used off the main thread")
#endif
