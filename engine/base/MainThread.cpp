#include "engine/base/MainThread.h"

#include <cstdlib>

#include "engine/base/EngineLog.h"

namespace engine {
namespace detail {

constinit std::atomic<std::uintptr_t> mainThreadToken{0};

namespace {

std::uintptr_t mainThread() {
    std::uintptr_t expected = 0;
    // The first caller, in practice the loading thread, becomes the main thread.
    mainThreadToken.compare_exchange_strong(expected, currentThreadToken(), std::memory_order_relaxed);
    return mainThreadToken.load(std::memory_order_relaxed);
}

// Captures the loading thread before any other thread can exist.
[[maybe_unused]] const bool capturedAtLoad = (mainThread(), true);

}  // namespace

void checkMainThreadSlowly(const char* function) {
    if (mainThread() == currentThreadToken()) return;
    log::fatal("%s called off the main thread; aborting", function);
    std::abort();
}

}  // namespace detail

bool isMainThread() { return detail::mainThread() == detail::currentThreadToken(); }

void markCurrentThreadAsMain() { detail::mainThreadToken.store(detail::currentThreadToken(), std::memory_order_relaxed); }

}  // namespace engine
