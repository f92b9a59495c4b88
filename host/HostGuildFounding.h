#pragma once

#include <string>

#include "host/HostSignIn.h"

namespace HomeApi {
class TeamCreate;
}

// The host's way to lead a guild before the guild screens exist ("guild NAME"): once signed in, it
// founds a guild of that name through the game server, which makes it the player's guild, and
// tells so on standard error. Main thread only.
class HostGuildFounding : public HostSignIn {
public:
    explicit HostGuildFounding(std::string name);
    ~HostGuildFounding() override;

protected:
    void afterSignIn() override;
    void onAccepted() override;

private:
    std::string name_;
    HomeApi::TeamCreate* creation_ = nullptr;  // owned
};
