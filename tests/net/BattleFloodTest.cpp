#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/network/UndeliveredMessages.h"
#include "engine/testing/TreeDump.h"
#include "tests/Battle/BattleScreenFixture.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live heap bytes (GCC ships no header declaring it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

namespace testing = engine::testing;
using Steady = std::chrono::steady_clock;

constexpr auto kFloodTime = std::chrono::seconds(10);
// Frames the server has asked for and its socket has not taken: enough to keep it full.
constexpr std::size_t kServerBacklog = 64;
// What the flood may add to the memory the process holds; without the reading bound it grows
// by gigabytes in these ten seconds.
constexpr std::size_t kGrowthLimit = std::size_t{96} << 20;
// A query posted to the main thread is answered by the next frame, after at most the records
// already on their way there (the reading bound) and the one playing when it was asked.
constexpr long kQueryRecordBudget = static_cast<long>(engine::network::UndeliveredMessages::kMaxMessages) + 1;
constexpr auto kQueryPeriod = std::chrono::milliseconds(100);

std::size_t residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

// What the flood's growth is measured in: the resident set, or under AddressSanitizer, whose
// quarantine keeps freed blocks resident, the bytes allocated and not yet freed.
std::size_t heldBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return residentBytes();
#endif
}

// A record of one event, numbered, about the size of a real one.
std::string numberedRecord(long n) {
    return R"({"record":[{"event":"turn_start","interval":0.1,"n":)" + std::to_string(n) + R"(,"note":")" +
           std::string(700, 'r') + R"("}],"duration":1})";
}

// Notes the number of every record it is given, then plays it as the recording controller does.
class CountingController : public kivtest::RecordingController {
public:
    static CountingController* create() {
        auto* controller = new CountingController();
        controller->init();
        controller->autorelease();
        return controller;
    }
    void playRecord(engine::Array* record) override {
        const engine::Dictionary* event = record != nullptr ? record->getDictionary(0) : nullptr;
        const long n = event != nullptr ? static_cast<long>(event->doubleValue("n", -1)) : -1;
        if (n != played.load()) ++outOfOrder;
        played = n + 1;
        RecordingController::playRecord(record);
    }
    // The next number expected, so also how many played in order; read by the flood thread too.
    std::atomic<long> played{0};
    long outOfOrder = 0;
};

// Main-thread questions from another thread, as the desktop host's reader asks for a dump.
struct QueryTimes {
    std::mutex mutex;
    int asked = 0;
    int answered = 0;
    std::uint64_t mostFrames = 0;
    long mostRecordsAhead = 0;  // records played between the question and its answer
    Steady::duration slowest{};
};

class BattleFloodTest : public kivtest::BattleScreenFixture {
protected:
    void openCountedBattle() {
        counting = CountingController::create();
        controller = counting;
        openBattleScreen(counting);
    }

    // From the flood thread: asks the main thread for a tree dump and notes how long the answer took.
    // The frames and records the answer waited for are counted from just after the question was
    // posted: counted from before, a flood thread descheduled between the two would charge the
    // main thread with frames that began before the question was there.
    void askForDump(QueryTimes& times) {
        const auto asked = Steady::now();
        auto postedAt = std::make_shared<PostedAt>();
        {
            std::lock_guard<std::mutex> lock(times.mutex);
            ++times.asked;
        }
        engine::runOnMainThread([this, &times, asked, postedAt] {
            const bool dumped = !testing::dumpTree().empty();
            std::lock_guard<std::mutex> lock(times.mutex);
            if (dumped) ++times.answered;
            times.slowest = std::max(times.slowest, Steady::now() - asked);
            // Not noted yet: answered before the flood thread's next step, so within that frame.
            if (!postedAt->noted.load()) return;
            times.mostFrames = std::max(times.mostFrames, frames_.load() - postedAt->frame.load());
            times.mostRecordsAhead = std::max(times.mostRecordsAhead, counting->played.load() - postedAt->played.load());
        });
        postedAt->frame = frames_.load();
        postedAt->played = counting->played.load();
        postedAt->noted = true;
    }

    // The frame and the record count just after a question was posted, read by its answer.
    struct PostedAt {
        std::atomic<std::uint64_t> frame{0};
        std::atomic<long> played{0};
        std::atomic<bool> noted{false};
    };

    CountingController* counting = nullptr;
    std::atomic<std::uint64_t> frames_{0};  // frames begun, counted by the main thread
};

TEST_F(BattleFloodTest, RecordsAsFastAsTheSocketTakesThemCostBoundedMemoryPlayInOrderAndLeaveTheMainThreadAnswering) {
    openCountedBattle();
    server.keepAtMost(1000);
    const std::size_t residentAtStart = residentBytes();
    std::size_t peakResident = residentAtStart;
    const std::size_t heldAtStart = heldBytes();
    std::size_t peakHeld = heldAtStart;

    std::atomic<bool> stop{false};
    std::atomic<long> sent{0};
    QueryTimes queries;
    std::thread flood([&] {
        auto nextQuery = Steady::now();
        while (!stop.load()) {
            if (Steady::now() >= nextQuery) {
                askForDump(queries);
                nextQuery += kQueryPeriod;
            }
            if (server.unsent(client) >= kServerBacklog) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            server.send(client, numberedRecord(sent.load()));
            sent.fetch_add(1);
        }
    });

    const auto end = Steady::now() + kFloodTime;
    bool overLimit = false;
    while (Steady::now() < end && !overLimit) {
        frames_.fetch_add(1);
        testing::step();
        // This measures the network path: the log, a bounded ring of its own, stays out of the figures.
        testing::logs().clear();
        peakResident = std::max(peakResident, residentBytes());
        peakHeld = std::max(peakHeld, heldBytes());
        overLimit = peakHeld - heldAtStart > kGrowthLimit;
    }
    stop = true;
    flood.join();

    // What the socket buffers still hold plays after the flood, and nothing is lost.
    ASSERT_TRUE(testing::pumpUntil([&] { return counting->played.load() >= sent.load(); }, 30.0f));
    testing::step();
    testing::logs().clear();

    std::printf("flood: %ld records sent, %ld played, peak RSS %.1f MiB (%.1f MiB at the start), growth measured "
                "%.1f MiB, %d dumps asked, slowest answer %.1f ms, at most %llu frames and %ld records later\n",
                sent.load(), counting->played.load(), static_cast<double>(peakResident) / (1 << 20),
                static_cast<double>(residentAtStart) / (1 << 20), static_cast<double>(peakHeld - heldAtStart) / (1 << 20),
                queries.asked,
                std::chrono::duration<double, std::milli>(queries.slowest).count(),
                static_cast<unsigned long long>(queries.mostFrames), queries.mostRecordsAhead);
    EXPECT_FALSE(overLimit) << "memory grew by more than the limit";
    EXPECT_GT(sent.load(), static_cast<long>(engine::network::UndeliveredMessages::kMaxMessages) * 10);
    EXPECT_EQ(counting->played.load(), sent.load());
    EXPECT_EQ(counting->outOfOrder, 0);
    EXPECT_EQ(queries.answered, queries.asked);
    EXPECT_GE(queries.asked, 50);
    EXPECT_LE(queries.mostFrames, 2u);
    EXPECT_LE(queries.mostRecordsAhead, kQueryRecordBudget);
}

}  // namespace
