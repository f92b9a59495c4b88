#include "engine/network/TransferThreads.h"

#include <system_error>
#include <utility>

namespace engine::network {
namespace {

// Tells the CPU that this thread is spinning, so that it spends less on the loop.
inline void relaxCpu() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#endif
}

}  // namespace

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
    queued_.store(jobs_.size(), std::memory_order_release);
    // A watching thread takes the job unasked; a sleeping one needs waking.
    const bool wakeSleeper = jobs_.size() > watching_;
    if (needsThread) {
        try {
            threads_.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            jobs_.pop_back();
            queued_.store(jobs_.size(), std::memory_order_relaxed);
            return false;
        }
    }
    lock.unlock();
    if (wakeSleeper) wake_.notify_one();
    return true;
}

void TransferThreads::serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ++idle_;
        if (jobs_.empty() && !stopping_) {
            ++watching_;
            lock.unlock();
            watchForJob();
            lock.lock();
            --watching_;
        }
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) return;  // stopping, with nothing left to run
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        queued_.store(jobs_.size(), std::memory_order_relaxed);
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
    }
}

// Returns when a job is queued or the watch is over; the caller takes the job under the lock.
void TransferThreads::watchForJob() {
    const auto end = std::chrono::steady_clock::now() + kWatchForNextJob;
    while (queued_.load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < end) {
        relaxCpu();
    }
}

}  // namespace engine::network
