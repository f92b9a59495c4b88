#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

// The failures the game server is told to show, per path (or for every path), so that tests and
// the host can walk each failure path of the client. A failure applies to requests that pass the
// envelope checks. Thread-safe.
class StatusSwitch {
public:
    enum class Mode {
        HttpStatus,  // answer with the status (495 to 499, 503 or any other) and its body
        Drop,        // close the connection without an answer
        Slow,        // answer normally after a delay
        BrokenBody,  // answer 200 with a body that is not JSON
    };
    struct Failure {
        Mode mode = Mode::HttpStatus;
        int httpStatus = 503;
        double delaySeconds = 0;
        bool once = false;  // cleared after it has been applied once
    };
    static constexpr const char* kEveryPath = "*";

    void set(const std::string& path, Failure failure);
    void clear(const std::string& path);
    void clearAll();
    // The failure for the path (its own before the one for every path), used up when "once".
    std::optional<Failure> take(const std::string& path);

    static Failure status(int httpStatus) { return {Mode::HttpStatus, httpStatus, 0, false}; }
    static Failure drop() { return {Mode::Drop, 0, 0, false}; }
    static Failure slow(double seconds) { return {Mode::Slow, 0, seconds, false}; }
    static Failure brokenBody() { return {Mode::BrokenBody, 0, 0, false}; }

private:
    mutable std::mutex mutex_;
    std::map<std::string, Failure> failures_;
};

}  // namespace sandbox
