/*
 * Passes each call on to the platform clock or random generator, so a test can fix time, offset
 * and seed.
 */
#include "engine/testing/Seams.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

namespace engine::testing {

void setWallClock(std::int64_t unixMs) { clock::setNowUnixMs(unixMs); }

void advanceWallClock(std::int64_t ms) { clock::advanceMs(ms); }

void setUtcOffset(int seconds) { clock::setUtcOffsetSeconds(seconds); }

void seed(std::uint64_t value) { random::seed(value); }

}  // namespace engine::testing
