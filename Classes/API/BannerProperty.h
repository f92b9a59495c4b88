#pragma once

#include <string>

#include "Classes/EventUtils.h"

// One home banner of the "/banners" answer; a text whose key was absent or not a string stays
// empty. Copied by value.
struct BannerProperty {
    std::string imagePath;
    // A layout name, or empty.
    std::string transitionTo;
    // The identifier of another application.
    std::string url1;
    // The address opened when that application is not installed.
    std::string url2;
    EventUtils::EventParameters eventInformation;
};
