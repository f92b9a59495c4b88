#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

// The failures the sandbox's servers are told to show, per path (or for every game-server path),
// so that tests and the host can walk each failure path of the client. On the game server a
// failure applies to requests that pass the envelope checks; the asset server heeds only the
// failures set for its own paths. Thread-safe.
class StatusSwitch {
public:
    enum class Mode {
        HttpStatus,  // answer with the status (495 to 499, 503 or any other) and its body
        Drop,        // close the connection without an answer
        Slow,        // answer normally after a delay
        BrokenBody,  // answer 200 with a body that is not JSON
        StatusBody,  // answer 200 with {"status": bodyStatus} and nothing else
        NeedsLogin,  // answer normally, the body also saying "needs_login": true
    };
    struct Failure {
        Mode mode = Mode::HttpStatus;
        int httpStatus = 503;
        double delaySeconds = 0;
        bool once = false;  // cleared after it has been applied once
        int bodyStatus = 0;
    };
    static constexpr const char* kEveryPath = "*";

    void set(const std::string& path, Failure failure);
    void clear(const std::string& path);
    void clearAll();
    // The failure for the path (its own before the one for every path), used up when "once".
    std::optional<Failure> take(const std::string& path);
    // The failure set for exactly this path; the one for every path does not count.
    std::optional<Failure> takeOwn(const std::string& path);

    static Failure status(int httpStatus) { return {Mode::HttpStatus, httpStatus, 0, false, 0}; }
    static Failure drop() { return {Mode::Drop, 0, 0, false, 0}; }
    static Failure slow(double seconds) { return {Mode::Slow, 0, seconds, false, 0}; }
    static Failure brokenBody() { return {Mode::BrokenBody, 0, 0, false, 0}; }
    static Failure statusBody(int status) { return {Mode::StatusBody, 200, 0, false, status}; }
    static Failure needsLogin() { return {Mode::NeedsLogin, 200, 0, false, 0}; }

private:
    std::optional<Failure> takeLocked(std::map<std::string, Failure>::iterator found);

    mutable std::mutex mutex_;
    std::map<std::string, Failure> failures_;
};

}  // namespace sandbox
