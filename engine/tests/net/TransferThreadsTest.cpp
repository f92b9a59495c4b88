#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/network/TransferThreads.h"

namespace {

using engine::network::TransferThreads;

// Jobs that each wait until all of them have started, so that they finish only if none of them
// waits for another to end.
class Rendezvous {
public:
    explicit Rendezvous(int jobs) : expected_(jobs) {}

    // Notes the calling thread and waits for the others; false when they did not all come.
    bool arrive() {
        std::unique_lock<std::mutex> lock(mutex_);
        threads_.insert(std::this_thread::get_id());
        ++arrived_;
        changed_.notify_all();
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return arrived_ >= expected_; });
    }
    bool waitForAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return finished_ >= expected_; });
    }
    void finish() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++finished_;
        changed_.notify_all();
    }
    std::set<std::thread::id> threads() {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    const int expected_;
    int arrived_ = 0;
    int finished_ = 0;
    std::set<std::thread::id> threads_;
};

TEST(TransferThreadsTest, JobsRunAtOnceSideBySideAndLaterOnesReuseTheIdleThreads) {
    TransferThreads threads;
    std::atomic<int> met{0};
    auto round = [&](int jobs) {
        auto together = std::make_shared<Rendezvous>(jobs);
        for (int job = 0; job < jobs; ++job) {
            EXPECT_TRUE(threads.run([together, &met] {
                if (together->arrive()) ++met;
                together->finish();
                return TransferThreads::HandBack();
            }));
        }
        EXPECT_TRUE(together->waitForAll());
        return together->threads();
    };
    const std::set<std::thread::id> first = round(5);
    EXPECT_EQ(met.load(), 5);
    EXPECT_EQ(first.size(), 5u);
    // Give the five a moment to go idle, then three more jobs find them waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::set<std::thread::id> second = round(3);
    EXPECT_EQ(met.load(), 8);
    for (const std::thread::id& id : second) EXPECT_EQ(first.count(id), 1u);
    // More jobs than idle threads: the pool grows so that all of them still run together.
    const std::set<std::thread::id> third = round(8);
    EXPECT_EQ(met.load(), 16);
    EXPECT_EQ(third.size(), 8u);
}

// Jobs that all meet before any of them ends; true when they did.
bool runSideBySide(TransferThreads& threads, int jobs) {
    auto together = std::make_shared<Rendezvous>(jobs);
    std::atomic<int> met{0};
    for (int job = 0; job < jobs; ++job) {
        EXPECT_TRUE(threads.run([together, &met] {
            if (together->arrive()) ++met;
            together->finish();
            return TransferThreads::HandBack();
        }));
    }
    return together->waitForAll() && met.load() == jobs;
}

// A pool of two threads, both asleep, and the threads a chain of jobs ran on.
class TransferThreadsChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runSideBySide(threads, 2));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // both asleep
    }
    // Called with the mutex held.
    void noteTheThread() { chain.insert(std::this_thread::get_id()); }

    TransferThreads threads;
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::thread::id> chain;
};

// Each job of the chain sent as soon as the one before has told its end from inside the job:
// each finds a thread the ones before left idle. The pool grows only when a job comes while
// every thread is still returning from its last one, which takes a thread preempted in a window
// of a microsecond or so; half the chain's length in threads would mean that idle threads are not
// found. A round of four jobs that must all meet, sent right after the chain, needs every idle
// thread woken (it would wait for ever if one were not).
TEST_F(TransferThreadsChainTest, JobsRunOnTheThreadsTheOnesBeforeLeftIdle) {
    int done = 0;
    for (int job = 0; job < 20; ++job) {
        ASSERT_TRUE(threads.run([&] {
            std::lock_guard<std::mutex> lock(mutex);
            noteTheThread();
            ++done;
            changed.notify_all();
            return TransferThreads::HandBack();
        }));
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return done == job + 1; }));
    }
    EXPECT_LT(chain.size(), 10u);
    EXPECT_TRUE(runSideBySide(threads, 4));
}

// A chain as the HTTP client makes one: each job's hand-back tells its end, and the next job is
// sent while that hand-back still runs (it waits for the send). The thread that hands back takes
// the next job itself, however long its hand-back takes, and the idle one beside it is never
// woken for it.
TEST_F(TransferThreadsChainTest, AJobSentDuringAHandBackRunsOnTheThreadThatHandsBack) {
    int handingBack = 0;
    int sent = 0;
    constexpr int kJobs = 20;
    for (int job = 0; job < kJobs; ++job) {
        ASSERT_TRUE(threads.run([&, job] {
            {
                std::lock_guard<std::mutex> lock(mutex);
                noteTheThread();
            }
            return TransferThreads::HandBack([&, job] {
                std::unique_lock<std::mutex> lock(mutex);
                ++handingBack;
                changed.notify_all();
                changed.wait_for(lock, std::chrono::seconds(10), [&] { return sent > job; });
            });
        }));
        std::unique_lock<std::mutex> lock(mutex);
        sent = job;  // lets the hand-back before this job end, now that this job is queued
        changed.notify_all();
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return handingBack == job + 1; }));
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        sent = kJobs;
        changed.notify_all();
    }
    EXPECT_EQ(chain.size(), 1u);
    EXPECT_TRUE(runSideBySide(threads, 4));
}

TEST(TransferThreadsTest, DestroyingThePoolWaitsForTheJobsThatRun) {
    std::atomic<bool> done{false};
    {
        TransferThreads threads;
        threads.run([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            done = true;
            return TransferThreads::HandBack();
        });
    }
    EXPECT_TRUE(done.load());
}

}  // namespace
