/*
 * Signs in by a chain of requests, with state_ naming the one whose answer is awaited. Each step
 * sets state_, sends its request with this object as delegate and returns; requestCompleted then
 * picks the next step from state_. Once signed in, the same callback passes the derived class's
 * own answer to onAccepted.
 */
#include "host/HostSignIn.h"

#include <cstdio>

#include "Classes/API/Login.h"
#include "Classes/API/Register.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "host/HostEndpoints.h"

HostSignIn::~HostSignIn() {
    HostEndpoints::release(versionCheck_);
    HostEndpoints::release(registration_);
    HostEndpoints::release(login_);
}

bool HostSignIn::signedIn() {
    return DataManager::sharedDataManager()->getPlayer()->getPlayerId() > 0 &&
           !kiv::SaveDataManager::getInstance()->getSessionId().empty();
}

void HostSignIn::start() {
    if (signedIn()) {
        signInDone();
    } else {
        checkVersion();
    }
}

void HostSignIn::checkVersion() {
    state_ = State::CheckingVersion;
    versionCheck_ = new HomeApi::VersionCheck(this);
    versionCheck_->sendRequest();
}

void HostSignIn::registerOrLogIn() {
    if (!kiv::SaveDataManager::getInstance()->getAccountId().empty()) {
        logIn();
        return;
    }
    // Set before the request is sent, so that even an answer given during the call finds the right
    // state. A registration is followed by a login as well.
    state_ = State::Registering;
    registration_ = new HomeApi::Register(this);
    registration_->sendRequest(kNewPlayerName, 0);
}

void HostSignIn::logIn() {
    state_ = State::LoggingIn;
    login_ = new HomeApi::Login(this);
    login_->sendRequest();
}

void HostSignIn::signInDone() {
    // The state must be set before afterSignIn, which may call done() at once, as HostStageWalk
    // does; set afterwards, it would overwrite Done.
    state_ = State::SignedIn;
    afterSignIn();
}

void HostSignIn::fail(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", failureText_.c_str(), why.c_str());
    state_ = State::Failed;
}

void HostSignIn::requestCompleted(HomeApiAccessor*, int status) {
    // Any status other than 1 ends the command here, whichever request it answers.
    if (status != 1) {
        fail("status " + std::to_string(status));
        return;
    }
    switch (state_) {
        case State::CheckingVersion: registerOrLogIn(); break;
        case State::Registering: logIn(); break;
        case State::LoggingIn: signInDone(); break;
        case State::SignedIn: onAccepted(); break;
        default: break;
    }
}

void HostSignIn::requestFailed(HomeApiAccessor*, int code) { fail("status " + std::to_string(code)); }

void HostSignIn::requestFailed(HomeApiAccessor*, int code, engine::Dictionary*) {
    fail("HTTP status " + std::to_string(code));
}
