#pragma once

#include <string>

#include "Classes/BuildSettings.h"

// The signing secret of the game server's requests, from the build's settings (BuildSettings.h);
// it must equal the server's. It is never logged.
class ApiSettings {
public:
    static std::string signingSecret() { return KIV_API_SIGNING_SECRET; }
};
