/*
 * Checks that a printf-style call to QVLogger gives exactly one Android log line: the formatted
 * text, cut at 2044 bytes, then a newline, at debug priority whatever type is passed. The harness
 * captures the output, and the tests read back the lines filed under the "Debug" tag. Other tests
 * cover threads logging at once and the calls that must log nothing.
 */
#include <gtest/gtest.h>

#include <android/log.h>

#include <string>
#include <thread>
#include <vector>

#include "Classes/QVLogger.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Harness.h"

namespace {

using engine::LogLine;
using engine::testing::logs;

class QVLoggerTest : public ::testing::Test {
protected:
    std::vector<LogLine> debugLines() const { return logs().lines("Debug"); }

    engine::testing::Harness harness;
};

TEST_F(QVLoggerTest, WritesOneDebugLineWithANewlineUnderTheDebugTag) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", "virtual void NotificationLayer::onEnter()", 55);

    const std::vector<LogLine> lines = debugLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].priority, ANDROID_LOG_DEBUG);
    EXPECT_EQ(lines[0].text, "virtual void NotificationLayer::onEnter():55 \n");
}

TEST_F(QVLoggerTest, CutsTheFormattedTextTo2044BytesBeforeTheNewline) {
    struct Case {
        std::size_t length;
        std::size_t kept;
    };
    // The lengths sit around the limit: 2044 bytes pass whole and 2045 lose one. The newline is
    // added after the cut, so the longest line has 2045 bytes.
    const std::vector<Case> cases = {{0, 0}, {2043, 2043}, {2044, 2044}, {2045, 2044}, {3000, 2044}};
    for (const Case& c : cases) {
        // Each round expects a single line, so those of the round before must go.
        logs().clear();
        std::string text;
        for (std::size_t i = 0; i < c.length; ++i) text.push_back(static_cast<char>('a' + i % 26));

        QVLogger::log(QVLogger::Debug, "%s", text.c_str());

        const std::vector<LogLine> lines = debugLines();
        ASSERT_EQ(lines.size(), 1u) << c.length;
        EXPECT_EQ(lines[0].text, text.substr(0, c.kept) + "\n") << c.length;
    }
}

TEST_F(QVLoggerTest, PercentSignsInTheFormattedTextAreWrittenLiterally) {
    // The finished text must not serve as a format again: a second pass would look for arguments
    // behind %d, %s and %n. Only the %% in the format string itself shrinks to one sign.
    QVLogger::log(QVLogger::Debug, "%s:%d %s", "void Probe::run()", 7, "100%d %s %n%%");
    QVLogger::log(QVLogger::Debug, "rate 50%%");

    const std::vector<LogLine> lines = debugLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "void Probe::run():7 100%d %s %n%%\n");
    EXPECT_EQ(lines[1].text, "rate 50%\n");
}

TEST_F(QVLoggerTest, TheTypeChangesNothing) {
    for (int type : {0, 1, 3, 6, -1, 1000}) {
        logs().clear();
        QVLogger::log(static_cast<QVLogger::LogType>(type), "%s:%d ", "f()", type);

        const std::vector<LogLine> lines = debugLines();
        ASSERT_EQ(lines.size(), 1u) << type;
        EXPECT_EQ(lines[0].priority, ANDROID_LOG_DEBUG) << type;
        EXPECT_EQ(lines[0].text, "f():" + std::to_string(type) + " \n") << type;
    }
}

TEST_F(QVLoggerTest, ManyThreadsLoggingAtOnceLoseAndTearNoLine) {
    constexpr int kThreads = 8;
    constexpr int kLinesEach = 300;
    // Long enough to make interleaved writes show, yet below the 2044-byte cut.
    const std::string padding(1500, '-');
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t, &padding] {
            for (int i = 0; i < kLinesEach; ++i) QVLogger::log(QVLogger::Debug, "%d:%d %s|", t, i, padding.c_str());
        });
    }
    for (std::thread& writer : writers) writer.join();

    // Threads may mix in any order, but the lines of one thread must keep theirs. The next index
    // per thread therefore finds lost, doubled and swapped lines among the 2400.
    std::vector<int> nextIndex(kThreads, 0);
    const std::vector<LogLine> lines = debugLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));
    for (const LogLine& line : lines) {
        const std::size_t colon = line.text.find(':');
        ASSERT_NE(colon, std::string::npos) << line.text;
        const int thread = std::stoi(line.text.substr(0, colon));
        ASSERT_GE(thread, 0);
        ASSERT_LT(thread, kThreads);
        const int index = nextIndex[thread]++;
        EXPECT_EQ(line.text, std::to_string(thread) + ":" + std::to_string(index) + " " + padding + "|\n");
    }
}

TEST_F(QVLoggerTest, ScreenWithoutAJavaVmAndTheNoOpHooksDoNothing) {
    // Reaching the checks at all shows that crash() returns.
    QVLogger::screen("HomeCCB/HomeLayer");
    QVLogger::crash();
    QVLogger::setUserIdentifier("user-1");

    EXPECT_TRUE(debugLines().empty());
    EXPECT_FALSE(logs().contains("user-1"));
}

}  // namespace
