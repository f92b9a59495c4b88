#pragma once

#include <condition_variable>
#include <mutex>

#include "engine/base/MainThreadQueue.h"

namespace sandbox {

template <class Result>
struct MainThreadCall<Result>::State {
    std::mutex mutex;
    std::condition_variable done;
    bool closed = false;
};

template <class Result>
MainThreadCall<Result>::MainThreadCall() : state_(std::make_shared<State>()) {}

template <class Result>
std::optional<Result> MainThreadCall<Result>::call(std::function<Result()> work, std::chrono::milliseconds timeout) {
    struct Outcome {
        bool finished = false;
        std::optional<Result> result;
    };
    auto state = state_;
    auto outcome = std::make_shared<Outcome>();
    engine::runOnMainThread([state, outcome, work = std::move(work)] {
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->closed) return;
        }
        // The owner closes on the main thread, so it cannot go away while the work runs.
        Result result = work();
        std::lock_guard<std::mutex> lock(state->mutex);
        outcome->result = std::move(result);
        outcome->finished = true;
        state->done.notify_all();
    });
    std::unique_lock<std::mutex> lock(state->mutex);
    state->done.wait_for(lock, timeout, [&] { return outcome->finished || state->closed; });
    if (!outcome->finished) return std::nullopt;
    return std::move(outcome->result);
}

template <class Result>
void MainThreadCall<Result>::close() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->closed = true;
    state_->done.notify_all();
}

}  // namespace sandbox
