/*
 * Sends printf-style messages to the Android log under one tag, with one function for each
 * priority.
 */
#include "engine/base/EngineLog.h"

#include <android/log.h>

namespace engine::log {

// A macro because va_start has to run in the variadic function itself; it relies on the parameter
// being called fmt.
#define ENGINE_LOG_FORWARD(priority)                             \
    va_list ap;                                                  \
    va_start(ap, fmt);                                           \
    __android_log_vprint(priority, "engine", fmt, ap);           \
    va_end(ap)

void info(const char* fmt, ...) { ENGINE_LOG_FORWARD(ANDROID_LOG_INFO); }
void warn(const char* fmt, ...) { ENGINE_LOG_FORWARD(ANDROID_LOG_WARN); }
void error(const char* fmt, ...) { ENGINE_LOG_FORWARD(ANDROID_LOG_ERROR); }
// Only writes the line; it returns to the caller.
void fatal(const char* fmt, ...) { ENGINE_LOG_FORWARD(ANDROID_LOG_FATAL); }

#undef ENGINE_LOG_FORWARD

}  // namespace engine::log
