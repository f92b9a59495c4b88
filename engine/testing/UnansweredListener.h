#pragma once

#include <string>

namespace engine::testing {

// A listening socket on 127.0.0.1 that never accepts, its backlog already full, so that a new
// connection attempt is never answered: a request to it ends only by its connect time-out.
class UnansweredListener {
public:
    UnansweredListener();
    ~UnansweredListener();
    UnansweredListener(const UnansweredListener&) = delete;
    UnansweredListener& operator=(const UnansweredListener&) = delete;

    // "127.0.0.1:PORT"
    std::string hostAndPort() const;
    // "http://127.0.0.1:PORT/"
    std::string url() const { return "http://" + hostAndPort() + "/"; }

private:
    int listener_ = -1;
    int fillers_[3] = {-1, -1, -1};
    unsigned short port_ = 0;
};

}  // namespace engine::testing
