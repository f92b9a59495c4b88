#pragma once

#include <string>

// The library's one diagnostic channel (the Android log, tag "Debug") and its screen-view report
// to the Android side. Only static operations, no state.
class QVLogger {
public:
    // Ignored by the log; every caller passes 0. The fixed underlying type keeps any value valid.
    enum LogType : int { Debug = 0 };

    // Formats in the manner of printf and writes one line at debug priority. The formatted text
    // is cut to 2044 bytes and a newline is added. Thread-safe: any thread may call it.
    static void log(LogType type, const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Reports a screen view (a layout name) to the Android analytics class; does nothing when
    // that class or its method is missing. Main thread only.
    static void screen(const std::string& name);

    // Do nothing on Android.
    static void crash();
    static void setUserIdentifier(const std::string& userId);
};
