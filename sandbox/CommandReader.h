#pragma once

#include <string>
#include <vector>

namespace sandbox {

// Reads lines from a file descriptor without blocking the caller's loop.
class CommandReader {
public:
    explicit CommandReader(int fd) : fd_(fd) {}

    // The complete lines that have arrived since the last call.
    std::vector<std::string> poll();
    // True once the input has ended (what was left of a last line is returned by poll first).
    bool ended() const { return ended_; }

private:
    int fd_;
    bool ended_ = false;
    std::string pending_;
};

}  // namespace sandbox
