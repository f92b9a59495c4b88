#pragma once

#include <string>

#include "Classes/API/HomeApiAccessorDelegate.h"

namespace HomeApi {
class BattleEntry;
class Login;
class Register;
class VersionCheck;
}  // namespace HomeApi

// The host's way into a battle before the adventure screens exist ("battle STAGE"): it signs in
// when this run has no session yet (the version check, a new player's registration when no
// account is saved, the login), sends the battle entry for the stage with the current deck and
// shows the battle screen of the answer's stage, as a new entry, in a new scene. A refusal or a
// failure ends it with one line on standard error. Main thread only.
class HostBattleEntry : public HomeApiAccessorDelegate {
public:
    static constexpr const char* kNewPlayerName = "Host";
    static constexpr float kFadeSeconds = 0.3f;

    explicit HostBattleEntry(int stageId);
    virtual ~HostBattleEntry();
    HostBattleEntry(const HostBattleEntry&) = delete;
    HostBattleEntry& operator=(const HostBattleEntry&) = delete;

    void start();
    // The battle screen is shown, or the way in has failed.
    bool finished() const { return state_ == State::Shown || state_ == State::Failed; }
    bool failed() const { return state_ == State::Failed; }

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    void requestFailed(HomeApiAccessor* accessor, int code, engine::Dictionary* body) override;

private:
    enum class State { Idle, CheckingVersion, Registering, LoggingIn, Entering, Shown, Failed };

    static bool signedIn();
    void checkVersion();
    void registerOrLogIn();
    void logIn();
    void enter();
    void showBattle();
    void fail(const std::string& why);

    int stageId_;
    State state_ = State::Idle;
    HomeApi::VersionCheck* versionCheck_ = nullptr;  // owned
    HomeApi::Register* registration_ = nullptr;       // owned
    HomeApi::Login* login_ = nullptr;                 // owned
    HomeApi::BattleEntry* entry_ = nullptr;           // owned
};
