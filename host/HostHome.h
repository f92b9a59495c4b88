#pragma once

#include <deque>
#include <optional>
#include <string>

#include "sandbox/ServersFile.h"

// The way home for "home", as a player takes it: the title's start; without a saved account the
// name entry's link to the take-over, where the servers' returning player's pair is typed in, and
// the message that follows; then the bonus screens' OK, the notices' close and any message popup's
// button, until the home screen stands with no popup on it. A saved account logs itself in on
// the way. A message on the login screen (a failed login) or a return to the title ends it as
// stuck. Each step is one of the host's command lines, run as the queue runs them. Main thread
// only.
class HostHome {
public:
    static constexpr const char* kHome = "HomeLayer";

    // The pair to take over with; without one only a saved account can go home.
    explicit HostHome(std::optional<sandbox::ServersFile::TakeOver> takeOver) : takeOver_(std::move(takeOver)) {}

    // The next command line to run, "" while the game is busy or has yet to show the next screen.
    std::string nextStep();
    bool arrived() const { return arrived_; }
    // Why home cannot be reached; "" while it may be.
    const std::string& stuck() const { return stuck_; }

private:
    // The steps a screen asks for when it comes.
    void plan(const std::string& screen);

    std::optional<sandbox::ServersFile::TakeOver> takeOver_;
    std::string lastScreen_;
    std::deque<std::string> steps_;
    bool arrived_ = false;
    std::string stuck_;
};
