/*
 * Checks the clock's manual and real modes and its conversion between Unix seconds and local
 * calendar fields. The clock is shared state behind free functions, so the fixture switches to
 * manual time before each test and back to real time afterwards. In manual mode time moves only
 * through the set and advance calls, and local time is Unix time plus one settable offset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <vector>

#include "engine/platform/Clock.h"

namespace {

namespace clock = engine::clock;

class ClockTest : public ::testing::Test {
protected:
    // Switching modes between tests must also restore the offset: one test leaves it at nine and a
    // half hours and the next expects nine.
    void SetUp() override { clock::useManualTime(); }
    void TearDown() override { clock::useRealTime(); }
};

TEST_F(ClockTest, ManualClockStartsAtNewYear2024AndMovesOnlyWhenTold) {
    EXPECT_EQ(clock::nowUnixMs(), 1704067200000);
    EXPECT_EQ(clock::nowUnixSeconds(), 1704067200);

    // A frame lasts 16.67 ms. Rounding each one to whole milliseconds would give 480 or 510, so
    // the fractions have to carry over to reach 500.
    for (int frame = 0; frame < 30; ++frame) clock::advanceFrameTime(1.0f / 60);
    EXPECT_EQ(clock::nowUnixMs(), 1704067200500);

    clock::advanceMs(-1500);
    EXPECT_EQ(clock::nowUnixMs(), 1704067199000);
    EXPECT_EQ(clock::nowUnixSeconds(), 1704067199);

    clock::setNowUnixMs(-1);  // before the epoch: seconds round down
    // Plain integer division of -1 by 1000 would give 0.
    EXPECT_EQ(clock::nowUnixSeconds(), -1);
}

// Years and months are written as people read them; weekday counts from Sunday as 0 and yearDay
// from 0, so February 29th is 31 + 28 = 59.
struct LocalCase {
    std::int64_t unixSeconds;
    int offsetSeconds;
    int year, month, day, hour, minute, second, weekday, yearDay;
};

TEST_F(ClockTest, LocalTimeUsesTheFixedOffsetBothWays) {
    const std::vector<LocalCase> cases = {
        {1704067200, 9 * 3600, 2024, 1, 1, 9, 0, 0, 1, 0},            // default offset, a Monday
        {1704067200, -5 * 3600, 2023, 12, 31, 19, 0, 0, 0, 364},      // behind UTC: the day before
        {1709164800, 0, 2024, 2, 29, 0, 0, 0, 4, 59},                 // leap day, a Thursday
        {0, 0, 1970, 1, 1, 0, 0, 0, 4, 0},                            // the epoch
        {-1, 0, 1969, 12, 31, 23, 59, 59, 3, 364},                    // just before it
        {1735689599, 9 * 3600 + 1800, 2025, 1, 1, 9, 29, 59, 3, 0},   // half-hour offset
    };
    for (const LocalCase& c : cases) {
        SCOPED_TRACE(c.unixSeconds);
        clock::setUtcOffsetSeconds(c.offsetSeconds);
        const std::tm local = clock::localTime(c.unixSeconds);
        EXPECT_EQ(local.tm_year + 1900, c.year);
        EXPECT_EQ(local.tm_mon + 1, c.month);
        EXPECT_EQ(local.tm_mday, c.day);
        EXPECT_EQ(local.tm_hour, c.hour);
        EXPECT_EQ(local.tm_min, c.minute);
        EXPECT_EQ(local.tm_sec, c.second);
        EXPECT_EQ(local.tm_wday, c.weekday);
        EXPECT_EQ(local.tm_yday, c.yearDay);
        EXPECT_EQ(clock::fromLocalTime(local), c.unixSeconds);
    }
}

TEST_F(ClockTest, FromLocalTimeNormalisesFieldsOutOfRange) {
    EXPECT_EQ(clock::getUtcOffsetSeconds(), 9 * 3600);
    std::tm fields{};
    fields.tm_year = 2024 - 1900;
    fields.tm_mon = 0;
    fields.tm_mday = 32;  // = February 1st
    fields.tm_hour = 9;
    EXPECT_EQ(clock::fromLocalTime(fields), 1706745600);  // 2024-02-01 00:00 UTC

    // The year is still 2024, so month 13 leads to February 2025.
    fields.tm_mon = 13;  // = February of the next year
    fields.tm_mday = 1;
    fields.tm_hour = 33;  // = 09:00 the next day
    EXPECT_EQ(clock::fromLocalTime(fields), 1738454400);  // 2025-02-02 00:00 UTC
}

TEST_F(ClockTest, RealModeIgnoresManualSettingsAndFollowsTheSystemClock) {
    clock::useRealTime();
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    // If real mode obeyed these, the time would fall far below before.
    clock::setNowUnixMs(0);
    clock::advanceFrameTime(100.0f);
    const std::int64_t now = clock::nowUnixSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
    EXPECT_FALSE(clock::isManual());
}

}  // namespace
