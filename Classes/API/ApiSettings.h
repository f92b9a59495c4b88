#pragma once

#include <string>

// The build's settings for the game server's requests. The signing secret has a compiled-in
// default that a build replaces with a definition of the macro; it must equal the server's.
//
// The secret is never logged.

// 40 lower-case hex digits, used as text: its characters are the first bytes of the signing key.
#ifndef KIV_API_SIGNING_SECRET
#define KIV_API_SIGNING_SECRET "3f9c2a7e51b04d8ca6e1f07b92d54c3e8a1b6f20"
#endif

class ApiSettings {
public:
    static std::string signingSecret() { return KIV_API_SIGNING_SECRET; }
};
