#pragma once

#include <cstdint>
#include <ctime>

// The wall clock and local-time seam. Nothing else in the engine or the game reads the system
// clock or zone. Real mode (the default) uses the system clock and zone; manual mode (tests)
// starts at 2024-01-01 00:00:00 UTC, advances only with frame time or when told, and uses a
// fixed UTC offset (default +09:00). Main thread only.
namespace engine::clock {

inline constexpr std::int64_t kManualStartUnixMs = 1704067200000;  // 2024-01-01 00:00:00 UTC
inline constexpr int kDefaultUtcOffsetSeconds = 9 * 3600;

std::int64_t nowUnixMs();
std::int64_t nowUnixSeconds();

// Broken-down local time of a Unix time, and back (fields out of range are normalised).
std::tm localTime(std::int64_t unixSeconds);
std::int64_t fromLocalTime(const std::tm& local);

// Manual mode at the start time with the default offset.
void useManualTime();
void useRealTime();
bool isManual();

// Manual mode only; ignored (with a log line) in real mode.
void setNowUnixMs(std::int64_t unixMs);
void advanceMs(std::int64_t ms);
void setUtcOffsetSeconds(int seconds);
int getUtcOffsetSeconds();

// Frame time; moves the manual clock, does nothing in real mode.
void advanceFrameTime(float seconds);

}  // namespace engine::clock
