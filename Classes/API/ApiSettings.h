#pragma once

#include <string>

#include "Classes/BuildSettings.h"

// The signing secrets of the game server's requests and of the battle server's messages, from the
// build's settings (BuildSettings.h); they must equal the servers'. They are never logged.
static_assert(sizeof(KIV_BATTLE_KEY_PREFIX) == 10, "KIV_BATTLE_KEY_PREFIX must be 9 characters");

class ApiSettings {
public:
    static std::string signingSecret() { return KIV_API_SIGNING_SECRET; }
    static std::string battleKeyPrefix() { return KIV_BATTLE_KEY_PREFIX; }
    // The 49-character key of the battle messages: the prefix, then the signing secret.
    static std::string battleSigningKey() { return battleKeyPrefix() + signingSecret(); }
};
