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

bool TransferThreads::run(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
        Worker* worker = idle_.back();
        idle_.pop_back();
        worker->job = std::move(job);
        lock.unlock();
        worker->wake.notify_one();
        return true;
    }
    auto worker = std::make_unique<Worker>();
    worker->job = std::move(job);
    try {
        worker->thread = std::thread([this, started = worker.get()] { serve(*started); });
    } catch (const std::system_error&) {
        return false;
    }
    workers_.push_back(std::move(worker));
    return true;
}

void TransferThreads::serve(Worker& worker) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A worker starts with the job it was made for, and a job handed over runs even when the
    // pool is being destroyed.
    while (worker.job) {
        std::function<void()> job = std::move(worker.job);
        worker.job = nullptr;
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        if (stopping_) return;
        idle_.push_back(&worker);
        worker.wake.wait(lock, [this, &worker] { return stopping_ || worker.job; });
    }
}

}  // namespace engine::network
