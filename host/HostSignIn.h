#pragma once

#include <string>

#include "Classes/API/HomeApiAccessorDelegate.h"

namespace HomeApi {
class Login;
class Register;
class VersionCheck;
}  // namespace HomeApi

// A host command that needs a signed-in player: it signs in when this run has no session yet (the
// version check, a new player's registration when no account is saved, the login), then sends the
// command's own request. A refusal or a failure ends it with one line on standard error, led by
// the command's failure text. Main thread only.
class HostSignIn : public HomeApiAccessorDelegate {
public:
    static constexpr const char* kNewPlayerName = "Host";

    virtual ~HostSignIn();
    HostSignIn(const HostSignIn&) = delete;
    HostSignIn& operator=(const HostSignIn&) = delete;

    void start();
    // The command has done its work, or has failed.
    bool finished() const { return state_ == State::Done || state_ == State::Failed; }
    bool failed() const { return state_ == State::Failed; }

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    void requestFailed(HomeApiAccessor* accessor, int code, engine::Dictionary* body) override;

protected:
    // The line a failure starts with, such as "battle: 3 not entered".
    explicit HostSignIn(std::string failureText) : failureText_(std::move(failureText)) {}

    // Sends the command's own request, with this object as its delegate.
    virtual void afterSignIn() = 0;
    // The command's own request was answered with status 1.
    virtual void onAccepted() = 0;
    void done() { state_ = State::Done; }
    void fail(const std::string& why);

private:
    enum class State { Idle, CheckingVersion, Registering, LoggingIn, SignedIn, Done, Failed };

    static bool signedIn();
    void checkVersion();
    void registerOrLogIn();
    void logIn();
    void signInDone();

    std::string failureText_;
    State state_ = State::Idle;
    HomeApi::VersionCheck* versionCheck_ = nullptr;  // owned
    HomeApi::Register* registration_ = nullptr;       // owned
    HomeApi::Login* login_ = nullptr;                 // owned
};
