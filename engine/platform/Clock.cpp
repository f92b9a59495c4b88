/*
 * Tells the time and converts between Unix and local time, from the system clock or from a manual
 * one. A single ClockState holds the mode, the manual time and the offset, and the readers branch
 * on its manual flag. In manual mode the calendar arithmetic is done here, so results do not
 * depend on the host's zone; in real mode localtime_r and mktime do it. The setters that need
 * manual mode go through requireManual, so useManualTime has to come first.
 */
#include "engine/platform/Clock.h"

#include <chrono>

#include "engine/base/EngineLog.h"

namespace engine::clock {
namespace {

struct ClockState {
    bool manual = false;
    // Kept in microseconds so that frame times finer than a millisecond add up instead of being
    // rounded away.
    std::int64_t manualUnixUs = kManualStartUnixMs * 1000;
    int utcOffsetSeconds = kDefaultUtcOffsetSeconds;
};

ClockState& state() {
    static ClockState clockState;
    return clockState;
}

// Rounds down where / truncates toward zero: floorDiv(-1, 86400) is -1, which puts the last second
// of 1969 in the day before day 0.
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
    return quotient;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    // Years start in March here, so a leap day falls at the very end of a year; January and
    // February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;
    // The fraction gives the days before each month counted from March: 0 for March, 155 / 5 = 31
    // for April, 308 / 5 = 61 for May.
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 moves day 0 to 1970-01-01: that date gives 4 * 146097
    // + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

std::tm civilFromSeconds(std::int64_t seconds) {
    const std::int64_t days = floorDiv(seconds, 86400);
    const std::int64_t secondOfDay = seconds - days * 86400;
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = floorDiv(shifted, 146097);
    const std::int64_t dayOfEra = shifted - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, gives
    // (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    std::tm result{};
    result.tm_year = static_cast<int>(year - 1900);
    result.tm_mon = month - 1;
    result.tm_mday = day;
    result.tm_hour = static_cast<int>(secondOfDay / 3600);
    result.tm_min = static_cast<int>(secondOfDay % 3600 / 60);
    result.tm_sec = static_cast<int>(secondOfDay % 60);
    // The remainder is negative for early dates, hence the added 7: day -5 gives -1, then 6, a
    // Saturday.
    result.tm_wday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    result.tm_yday = static_cast<int>(days - daysFromCivil(year, 1, 1));
    result.tm_isdst = 0;
    return result;
}

std::int64_t secondsFromCivil(const std::tm& fields) {
    // Normalise the month first so that daysFromCivil sees 1-12; the rest overflows linearly.
    std::int64_t year = static_cast<std::int64_t>(fields.tm_year) + 1900;
    std::int64_t month = fields.tm_mon;
    // Month 12 becomes January of the next year, and month -1 December of the year before.
    year += floorDiv(month, 12);
    month -= floorDiv(month, 12) * 12;
    const std::int64_t days = daysFromCivil(year, static_cast<int>(month) + 1, 1) + fields.tm_mday - 1;
    return days * 86400 + static_cast<std::int64_t>(fields.tm_hour) * 3600 +
           static_cast<std::int64_t>(fields.tm_min) * 60 + fields.tm_sec;
}

bool requireManual(const char* operation) {
    if (state().manual) return true;
    engine::log::warn("clock: %s needs the manual clock; ignored", operation);
    return false;
}

}  // namespace

std::int64_t nowUnixMs() {
    if (state().manual) return floorDiv(state().manualUnixUs, 1000);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t nowUnixSeconds() { return floorDiv(nowUnixMs(), 1000); }

std::tm localTime(std::int64_t unixSeconds) {
    if (state().manual) return civilFromSeconds(unixSeconds + state().utcOffsetSeconds);
    std::tm result{};
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    localtime_r(&seconds, &result);
    return result;
}

std::int64_t fromLocalTime(const std::tm& local) {
    if (state().manual) return secondsFromCivil(local) - state().utcOffsetSeconds;
    // mktime normalises its argument in place, so it gets a copy.
    std::tm copy = local;
    return static_cast<std::int64_t>(mktime(&copy));
}

void useManualTime() {
    // Replaces the whole state, so no time or offset set earlier carries over.
    state() = ClockState{};
    state().manual = true;
}

void useRealTime() { state() = ClockState{}; }

bool isManual() { return state().manual; }

void setNowUnixMs(std::int64_t unixMs) {
    if (requireManual("setting the time")) state().manualUnixUs = unixMs * 1000;
}

void advanceMs(std::int64_t ms) {
    if (requireManual("advancing the time")) state().manualUnixUs += ms * 1000;
}

void setUtcOffsetSeconds(int seconds) {
    if (requireManual("setting the UTC offset")) state().utcOffsetSeconds = seconds;
}

int getUtcOffsetSeconds() {
    if (state().manual) return state().utcOffsetSeconds;
    // The zone's offset at this moment; it can differ at another date where summer time applies.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

void advanceFrameTime(float seconds) {
    if (!state().manual || seconds <= 0) return;
    // Adding 0.5 rounds to the nearest microsecond: a frame of 1/60 s moves the clock by 16667.
    state().manualUnixUs += static_cast<std::int64_t>(static_cast<double>(seconds) * 1e6 + 0.5);
}

}  // namespace engine::clock
