#pragma once

#include <cstdint>

// The wall-clock, time-zone and random seams, as tests set them.
namespace engine::testing {

void setWallClock(std::int64_t unixMs);
void advanceWallClock(std::int64_t ms);
void setUtcOffset(int seconds);
void seed(std::uint64_t value);

}  // namespace engine::testing
