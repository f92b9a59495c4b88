#pragma once

#include <atomic>
#include <cstdint>

#if !__has_builtin(__builtin_thread_pointer)
#include <pthread.h>
#endif

namespace engine {

// The thread that owns every engine object: the one that loaded the engine, unless a host or
// harness names another with markCurrentThreadAsMain().
bool isMainThread();
void markCurrentThreadAsMain();

namespace detail {

// Tells the calling thread from every other live thread; one register read where the compiler
// offers the thread pointer.
inline std::uintptr_t currentThreadToken() {
#if __has_builtin(__builtin_thread_pointer)
    return reinterpret_cast<std::uintptr_t>(__builtin_thread_pointer());
#else
    return static_cast<std::uintptr_t>(pthread_self());
#endif
}

// 0 until captured.
extern std::atomic<std::uintptr_t> mainThreadToken;

// The check's rare path: before the main thread is known (a static initializer) it takes the
// caller's; otherwise it writes the function's name to the engine log and aborts the process.
void checkMainThreadSlowly(const char* function);

}  // namespace detail
}  // namespace engine

// On in every build: engine objects are not thread-safe, and a call from another thread would
// corrupt them silently. Costs one comparison on the main thread.
#define ENGINE_ASSERT_MAIN_THREAD()                                                                              \
    do {                                                                                                         \
        if (__builtin_expect(engine::detail::currentThreadToken() !=                                             \
                                 engine::detail::mainThreadToken.load(std::memory_order_relaxed),                \
                             0)) {                                                                               \
            engine::detail::checkMainThreadSlowly(__PRETTY_FUNCTION__);                                          \
        }                                                                                                        \
    } while (false)
