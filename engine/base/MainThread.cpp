#include "engine/base/MainThread.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {

std::atomic<std::thread::id>& mainThreadId() {
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}

// Captures the loading thread before any other thread can exist.
[[maybe_unused]] const bool capturedAtLoad = (mainThreadId(), true);

}  // namespace

bool isMainThread() { return mainThreadId().load() == std::this_thread::get_id(); }

void markCurrentThreadAsMain() { mainThreadId().store(std::this_thread::get_id()); }

}  // namespace engine
