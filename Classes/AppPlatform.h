#pragma once

#include <string>

// Facts about the device the game runs on, from the Android side. Main thread only.
class AppPlatform {
public:
    // The device model; empty when the Android side does not answer.
    static std::string deviceName();
};
