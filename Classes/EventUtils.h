#pragma once

#include <string>

namespace EventUtils {

// What an event page shows, taken from a home banner's "event_information". Either all four
// fields come from the server or all stay empty and 0.
struct EventParameters {
    std::string title;
    std::string imagePath;
    std::string body;
    int eventType = 0;
};

}  // namespace EventUtils
