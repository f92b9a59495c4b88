/*
 * Turns elapsed seconds into a label colour by way of one shared sine wave.
 */
#include "Classes/WarningPulse.h"

#include <cmath>
#include <cstdint>

namespace kiv {
namespace {

constexpr double kTwoPi = 6.283;
constexpr double kPeriodSeconds = 1.2;

// Starts at 127, peaks near 255 at 0.3 s and reaches 0 at 0.9 s; on white, that low point is full
// red.
std::uint8_t pulse(double seconds) {
    return static_cast<std::uint8_t>((std::sin(seconds * kTwoPi / kPeriodSeconds) + 1) * 0.5 * 255);
}

}  // namespace

engine::Color3B warningPulseOnWhite(double seconds) {
    const std::uint8_t c = pulse(seconds);
    return engine::Color3B(255, c, c);
}

engine::Color3B warningPulseOnBlack(double seconds) { return engine::Color3B(pulse(seconds), 0, 0); }

}  // namespace kiv
