#pragma once

#include <cstdint>

namespace engine {
class Number;
}

namespace kiv::battle {

// The one reading of the battle server's numbers that reach arithmetic, a cast or a timer, so
// that no frame can overflow a sum or a conversion: counts and sums saturate at int's bounds;
// times are held within 0 and a bound named here. Values inside the bounds read unchanged.
class FrameNumbers {
public:
    // Longer than any record, wait or interval a battle sends: a turn's choosing time is the
    // ten-second turn timer, and the play of a turn takes well under a minute.
    static constexpr double kLongestTurnSeconds = 60.0;
    static constexpr std::uint64_t kLongestTurnMs = static_cast<std::uint64_t>(kLongestTurnSeconds * 1000);
    // How far the server's clock may be read from the client's.
    static constexpr std::int64_t kDayMs = 86400000;

    // Seconds within 0 and kLongestTurnSeconds; NaN and null read as 0.
    static double seconds(double value);
    static double seconds(const engine::Number* value);
    // The same in whole milliseconds, truncated.
    static std::uint64_t milliseconds(const engine::Number* seconds);
    // A date in seconds since the epoch, in milliseconds, within a day of `aroundMs`.
    static std::int64_t dateMs(double seconds, std::int64_t aroundMs);
    // a + b and a - b, saturating at int's bounds.
    static int sum(int a, int b);
    static int difference(int a, int b);
};

}  // namespace kiv::battle
