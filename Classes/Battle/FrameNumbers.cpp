/*
 * Bounds values before they are narrowed, because converting a double outside the target type's
 * range is undefined. Sums and differences are taken in 64 bits, where two ints cannot overflow,
 * and then cut to int.
 */
#include "Classes/Battle/FrameNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Number.h"

namespace kiv::battle {
namespace {

int saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

double FrameNumbers::seconds(double value) {
    // clamp would let NaN through, as its comparisons are all false.
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0, kLongestTurnSeconds);
}

double FrameNumbers::seconds(const engine::Number* value) { return value != nullptr ? seconds(value->doubleValue()) : 0; }

std::uint64_t FrameNumbers::milliseconds(const engine::Number* value) {
    // 1.2345 seconds gives 1234, and 90 seconds gives 60000.
    return static_cast<std::uint64_t>(seconds(value) * 1000.0);
}

std::int64_t FrameNumbers::dateMs(double seconds, std::int64_t aroundMs) {
    if (std::isnan(seconds)) return aroundMs;
    const double earliest = static_cast<double>(aroundMs - kDayMs);
    const double latest = static_cast<double>(aroundMs + kDayMs);
    // With aroundMs at 1000000000, a date of 0 seconds reads as 913600000, one day earlier.
    return static_cast<std::int64_t>(std::clamp(seconds * 1000.0, earliest, latest));
}

// The largest int plus 1 stays the largest int.
int FrameNumbers::sum(int a, int b) { return saturated(static_cast<std::int64_t>(a) + b); }

int FrameNumbers::difference(int a, int b) { return saturated(static_cast<std::int64_t>(a) - b); }

}  // namespace kiv::battle
