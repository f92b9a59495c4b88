#pragma once

#include <string>

// One timed event: its window and the message announcing it; times in seconds since the epoch.
struct LocalPushNotificationEvent {
    int startTime = 0;
    std::string message;
    int endTime = 0;
};
