/*
 * Checks that lines written through the Android log functions, the engine's own log calls and
 * message boxes can be read back whole, in order and filtered by tag, priority or pattern. Each
 * test writes first and then queries the capture behind logs(). The tests compare exact counts, so
 * they rely on finding no matching lines from earlier. Readers made at different moments share
 * that one capture, and each answers for the lines that followed its own start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <android/log.h>

#include "engine/base/EngineLog.h"
#include "engine/platform/MessageBox.h"
#include "engine/testing/Captures.h"
#include "engine/testing/LogView.h"
#include "engine/tests/PlatformFixture.h"

namespace engine {
namespace {

using testing::logs;

class LogCaptureTest : public testing::PlatformFixture {};

TEST_F(LogCaptureTest, ManyThreadsWritingAtOnceLoseAndTearNothing) {
    constexpr int kThreads = 8;
    constexpr int kLinesEach = 400;
    // The pattern at the end of the test repeats this length as \.{300}, so the two have to change
    // together.
    const std::string padding(300, '.');
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        // The loop counter is copied because it moves on while the thread runs. The padding can be
        // shared by reference because the threads are joined before it goes out of scope.
        writers.emplace_back([t, &padding] {
            const std::string tag = "writer" + std::to_string(t);
            for (int i = 0; i < kLinesEach; ++i) {
                // Even lines use the formatting call at INFO, odd lines the plain one at DEBUG.
                // The reader can then work out the expected priority from the line number.
                if (i % 2 == 0) {
                    __android_log_print(ANDROID_LOG_INFO, tag.c_str(), "line %d of %d %s end", i, t, padding.c_str());
                } else {
                    const std::string text = "line " + std::to_string(i) + " of " + std::to_string(t) + " " + padding + " end";
                    __android_log_write(ANDROID_LOG_DEBUG, tag.c_str(), text.c_str());
                }
            }
        });
    }
    // Reading before the join would count unfinished writers, and destroying a joinable
    // std::thread terminates the program.
    for (std::thread& writer : writers) writer.join();

    std::map<std::string, int> nextLine;
    std::size_t total = 0;
    for (const LogLine& line : logs().lines()) {
        // A prefix test: searching backwards from position 0 can only match at the start. The 6
        // used below is the length of "writer".
        if (line.tag.rfind("writer", 0) != 0) continue;
        ++total;
        const int thread = std::stoi(line.tag.substr(6));
        const int expectedIndex = nextLine[line.tag]++;
        EXPECT_EQ(line.text, "line " + std::to_string(expectedIndex) + " of " + std::to_string(thread) + " " +
                                 padding + " end");
        EXPECT_EQ(line.priority, expectedIndex % 2 == 0 ? ANDROID_LOG_INFO : ANDROID_LOG_DEBUG);
    }
    // 8 x 400 = 3200 lines, which must all fit in what the capture keeps.
    EXPECT_EQ(total, static_cast<std::size_t>(kThreads * kLinesEach));
    EXPECT_EQ(logs().count("^line \\d+ of \\d+ \\.{300} end$"), static_cast<std::size_t>(kThreads * kLinesEach));
}

TEST_F(LogCaptureTest, TagsPrioritiesAndQueries) {
    __android_log_print(ANDROID_LOG_VERBOSE, "game", "verbose %d", 1);
    __android_log_write(ANDROID_LOG_WARN, "game", "warned once");
    __android_log_print(ANDROID_LOG_ERROR, "net", "error %s", "code=42");
    log::info("engine info");
    log::warn("engine warn %d", 2);
    log::error("engine error");
    const std::string longText(10000, 'x');
    __android_log_print(ANDROID_LOG_FATAL, "big", "%s!", longText.c_str());

    struct Case {
        std::string tag;
        int minPriority;
        std::vector<std::string> texts;
    };
    // The minimum priority is inclusive, and an empty tag lets lines of every tag through. The
    // empty-tag case also expects the 10001-character FATAL text uncut.
    const std::vector<Case> cases = {
        {"game", ANDROID_LOG_VERBOSE, {"verbose 1", "warned once"}},
        {"game", ANDROID_LOG_WARN, {"warned once"}},
        {"engine", ANDROID_LOG_WARN, {"engine warn 2", "engine error"}},
        {"engine", ANDROID_LOG_INFO, {"engine info", "engine warn 2", "engine error"}},
        {"", ANDROID_LOG_ERROR, {"error code=42", "engine error", longText + "!"}},
        {"nobody", 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const LogLine& line : logs().lines(c.tag, c.minPriority)) texts.push_back(line.text);
        EXPECT_EQ(texts, c.texts) << c.tag << " >= " << c.minPriority;
    }

    EXPECT_TRUE(logs().contains("code=42"));
    EXPECT_FALSE(logs().contains("code=43"));
    // The pattern may match part of a line: "engine warn 2" counts although the pattern ends
    // before " 2".
    EXPECT_EQ(logs().count("engine (warn|error)"), 2u);
    EXPECT_EQ(logs().count("password"), 0u);
    logs().clear();
    EXPECT_TRUE(logs().lines().empty());
}

TEST_F(LogCaptureTest, TheRingKeepsItsNewestLinesInOrderAndTellsEachReaderWhatItMissed) {
    constexpr std::size_t kKept = LogCapture::kKeptLines;
    constexpr std::size_t kOver = 500;
    // Writes the half-open range from..to, so consecutive calls neither repeat nor skip a number.
    const auto write = [](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) __android_log_print(ANDROID_LOG_INFO, "ring", "ring %zu", i);
    };
    // Where each view is created matters: its place between the writes decides what it may see.
    const testing::LogView fromStart;
    write(0, kKept - 10);
    const testing::LogView nearTheEnd = testing::LogView::fromNow();
    write(kKept - 10, kKept + kOver);
    const testing::LogView afterEverything = testing::LogView::fromNow();

    const std::vector<LogLine> kept = logs().lines();
    ASSERT_EQ(kept.size(), kKept);
    // With 500 lines too many, index 0 holds "ring 500". ASSERT stops at the first mismatch
    // instead of reporting one for each kept line.
    for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i].text, "ring " + std::to_string(kOver + i));

    struct Case {
        const char* reader;
        const testing::LogView& view;
        std::size_t lines;
        std::string first;
        std::uint64_t missed;
    };
    // The second reader starts at kKept - 10 and the writing stops at kKept + 500, which leaves it
    // 510 lines. It has missed none as long as the ring keeps at least that many.
    const std::vector<Case> cases = {
        {"from the start", fromStart, kKept, "ring " + std::to_string(kOver), kOver},
        {"marked before the last lines", nearTheEnd, kOver + 10, "ring " + std::to_string(kKept - 10), 0},
        {"marked after every line", afterEverything, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        const std::vector<LogLine> seen = c.view.lines();
        ASSERT_EQ(seen.size(), c.lines);
        // The last reader sees no lines, and front() or back() on an empty vector is undefined.
        if (!seen.empty()) {
            EXPECT_EQ(seen.front().text, c.first);
            EXPECT_EQ(seen.back().text, "ring " + std::to_string(kKept + kOver - 1));
        }
        EXPECT_EQ(c.view.missed(), c.missed);
        EXPECT_EQ(c.view.count("^ring \\d+$"), c.lines);
    }
    // Numbers 0 to 499 were pushed out, so 500 is the oldest one left.
    EXPECT_FALSE(fromStart.contains("ring 499"));
    EXPECT_TRUE(fromStart.contains("ring 500"));

    // A clear forgets the kept lines; what the bound dropped before it stays reported, and a
    // line logged afterwards is seen by every reader.
    logs().clear();
    EXPECT_TRUE(fromStart.lines().empty());
    log::info("after the clear");
    for (const testing::LogView* view : {&fromStart, &nearTheEnd, &afterEverything}) {
        EXPECT_EQ(view->lines().size(), 1u);
        EXPECT_TRUE(view->contains("after the clear"));
    }
    EXPECT_EQ(fromStart.missed(), kOver);
    EXPECT_EQ(logs().missed(), 0u) << "a reader from the clear has missed nothing";
}

TEST_F(LogCaptureTest, MessageBoxesAreRecordedAndLogged) {
    showMessageBox("Connection lost", "Error");
    showMessageBox("Saved", "");
    const auto boxes = testing::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].message, "Connection lost");
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[1].message, "Saved");
    // An empty title does not stop a box from being logged: there is one line for each of the two
    // boxes.
    EXPECT_EQ(logs().lines("engine").size(), 2u);
    EXPECT_TRUE(logs().contains("Connection lost"));

    // The old harness is destroyed before the new one is built. Assigning directly would construct
    // the second while the first was still alive.
    harness_.reset();
    harness_ = std::make_unique<testing::Harness>();
    EXPECT_TRUE(testing::messageBoxes().empty()) << "a reset engine starts with none";
}

}  // namespace
}  // namespace engine
