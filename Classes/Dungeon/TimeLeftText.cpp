/*
 * Turns seconds left into a short Japanese phrase in one unit, rounded down: 90000 gives 1 day,
 * 86400 gives 24 hours, 3600 gives 60 minutes, and anything below 120, even a negative value,
 * gives 1 minute.
 */
#include "Classes/Dungeon/TimeLeftText.h"

#include <algorithm>
#include <cstdio>

namespace Dungeon {

namespace {

constexpr long long kSecondsPerDay = 86400;
constexpr long long kSecondsPerHour = 3600;
constexpr long long kSecondsPerMinute = 60;

std::string format(const char* pattern, long long count) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, static_cast<int>(count));
    return text;
}

}  // namespace

std::string timeLeftText(long long secondsLeft) {
    if (secondsLeft > kSecondsPerDay) return format("あと%d日", secondsLeft / kSecondsPerDay);
    if (secondsLeft < kSecondsPerHour + 1) return format("あと%d分", std::max(1LL, secondsLeft / kSecondsPerMinute));
    return format("あと%d時間", secondsLeft / kSecondsPerHour);
}

}  // namespace Dungeon
