#include "engine/network/TransferThreads.h"

#include <system_error>
#include <utility>

namespace engine::network {

TransferThreads::~TransferThreads() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

bool TransferThreads::run(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Every queued job must find a thread of its own, so a new one starts unless enough idle
    // threads wait for the jobs queued already.
    const bool needsThread = idle_ <= jobs_.size();
    jobs_.push_back(std::move(job));
    if (needsThread) {
        try {
            threads_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            jobs_.pop_back();
            return false;
        }
    }
    lock.unlock();
    wake_.notify_one();
    return true;
}

void TransferThreads::serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) return;  // stopping, with nothing left to run
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
    }
}

}  // namespace engine::network
