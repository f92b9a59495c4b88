#include "engine/network/TransferThreads.h"

#include <system_error>
#include <utility>

namespace engine::network {

TransferThreads::~TransferThreads() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    for (const std::unique_ptr<Worker>& worker : workers_) worker->wake.notify_one();
    for (const std::unique_ptr<Worker>& worker : workers_) worker->thread.join();
}

bool TransferThreads::run(Job job) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Every queued job has a thread coming for it: one already on its way, an idle one, or a new one.
    jobs_.push_back(std::move(job));
    if (jobs_.size() <= comingToTheQueue_) return true;
    if (!idle_.empty()) {
        Worker* worker = idle_.back();
        idle_.pop_back();
        worker->called = true;
        ++comingToTheQueue_;
        lock.unlock();
        worker->wake.notify_one();
        return true;
    }
    auto worker = std::make_unique<Worker>();
    workers_.reserve(workers_.size() + 1);  // so that keeping the started thread cannot fail
    try {
        // The new thread waits for the lock held here, so it is counted before it looks.
        worker->thread = std::thread([this, started = worker.get()] { serve(*started); });
    } catch (const std::system_error&) {
        jobs_.pop_back();
        return false;
    }
    ++comingToTheQueue_;
    workers_.push_back(std::move(worker));
    return true;
}

void TransferThreads::serve(Worker& worker) {
    std::unique_lock<std::mutex> lock(mutex_);
    --comingToTheQueue_;  // counted when it was made
    for (;;) {
        // Queued jobs run even when the pool is being destroyed.
        while (!jobs_.empty()) runFirstJob(lock);
        if (stopping_) return;
        worker.called = false;
        idle_.push_back(&worker);
        worker.wake.wait(lock, [this, &worker] { return stopping_ || worker.called; });
        if (worker.called) --comingToTheQueue_;
    }
}

// Called and returns with the lock held.
void TransferThreads::runFirstJob(std::unique_lock<std::mutex>& lock) {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    HandBack handBack = job();
    const bool handsBack = static_cast<bool>(handBack);
    if (handsBack) {
        lock.lock();
        ++comingToTheQueue_;
        lock.unlock();
        handBack();
    }
    // Let go of the job only now: the hand-back waits for nothing.
    handBack = nullptr;
    job = nullptr;
    lock.lock();
    if (handsBack) --comingToTheQueue_;
}

}  // namespace engine::network
