#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace sandbox {

// Runs work that touches the world (and the engine's value objects) on the engine's main thread
// for a server thread, which waits for the result. Once closed, pending and later calls return
// nothing and queued work never runs, so the owner may go away while a server thread waits.
// call() from any thread but the main one; close() on the main thread.
template <class Result>
class MainThreadCall {
public:
    MainThreadCall();
    ~MainThreadCall() { close(); }
    MainThreadCall(const MainThreadCall&) = delete;
    MainThreadCall& operator=(const MainThreadCall&) = delete;

    // The work's result, or nothing when closed or not run within the time-out.
    std::optional<Result> call(std::function<Result()> work, std::chrono::milliseconds timeout);
    void close();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace sandbox

#include "sandbox/MainThreadCall.inl"
