#pragma once

#include "Classes/GameSettings.h"
#include "engine/testing/UnansweredListener.h"

namespace kivtest {

// Points the game server at an address that never answers, for screen tests that do not script
// the server: what a screen sends on its way in stays in flight for the test's length instead of
// failing within milliseconds (the default host does not resolve) and moving the screen on.
// The harness restores the hosts.
class UnansweredGameServer {
public:
    UnansweredGameServer() {
        GameSettings::ServerHosts hosts = GameSettings::serverHosts();
        hosts.production = listener_.hostAndPort();
        GameSettings::setServerHosts(hosts);
    }

private:
    engine::testing::UnansweredListener listener_;
};

}  // namespace kivtest
