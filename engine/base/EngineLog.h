#pragma once

// The engine's own log lines, tag "engine". Failures are reported at warn or error priority.
namespace engine::log {

void info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// For a fault the process does not survive; the caller aborts.
void fatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine::log
