#pragma once

#include <string>

// Local notifications scheduled by the Android side. Main thread only.
class QVLocalNotification {
public:
    // Shows message at the Unix time (seconds) under the numeric id. The Android side takes the
    // time as a 32-bit number. The tag has no meaning on Android.
    static void registerLocalNotification(const std::string& message, long time, int id, const std::string& tag);
    // Cancels id 1 by itself, then every notification.
    static void cancelAllLocalNotifications();
    // Does nothing on Android.
    static void printRegisteredNotifications();
};
