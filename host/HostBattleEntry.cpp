#include "host/HostBattleEntry.h"

#include <cstdio>

#include "Classes/API/BattleEntry.h"
#include "Classes/API/Login.h"
#include "Classes/API/Register.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"

namespace {

template <class Endpoint>
void releaseEndpoint(Endpoint*& endpoint) {
    if (endpoint == nullptr) return;
    endpoint->setDelegate(nullptr);
    endpoint->release();
    endpoint = nullptr;
}

}  // namespace

HostBattleEntry::HostBattleEntry(int stageId) : stageId_(stageId) {}

HostBattleEntry::~HostBattleEntry() {
    releaseEndpoint(versionCheck_);
    releaseEndpoint(registration_);
    releaseEndpoint(login_);
    releaseEndpoint(entry_);
}

bool HostBattleEntry::signedIn() {
    return DataManager::sharedDataManager()->getPlayer()->getPlayerId() > 0 &&
           !kiv::SaveDataManager::getInstance()->getSessionId().empty();
}

void HostBattleEntry::start() {
    if (signedIn()) {
        enter();
    } else {
        checkVersion();
    }
}

void HostBattleEntry::checkVersion() {
    state_ = State::CheckingVersion;
    versionCheck_ = new HomeApi::VersionCheck(this);
    versionCheck_->sendRequest();
}

void HostBattleEntry::registerOrLogIn() {
    if (!kiv::SaveDataManager::getInstance()->getAccountId().empty()) {
        logIn();
        return;
    }
    state_ = State::Registering;
    registration_ = new HomeApi::Register(this);
    registration_->sendRequest(kNewPlayerName, 0);
}

void HostBattleEntry::logIn() {
    state_ = State::LoggingIn;
    login_ = new HomeApi::Login(this);
    login_->sendRequest();
}

void HostBattleEntry::enter() {
    state_ = State::Entering;
    entry_ = new HomeApi::BattleEntry(this);
    const int deck = DataManager::sharedDataManager()->getPlayer()->getCurrentDeckIndex();
    entry_->send(stageId_, deck, "", HomeApi::BattleEntry::kNoHost);
}

void HostBattleEntry::showBattle() {
    BattleLayer* battle = BattleLayer::createBattleLayer(entry_->stage, BattleLayer::NewEntry);
    QVScene* scene = battle != nullptr ? QVScene::create() : nullptr;
    if (scene == nullptr) {
        fail("the battle screen cannot be made");
        return;
    }
    scene->addChild(battle);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, scene));
    state_ = State::Shown;
}

void HostBattleEntry::fail(const std::string& why) {
    std::fprintf(stderr, "battle: %d not entered: %s\n", stageId_, why.c_str());
    state_ = State::Failed;
}

void HostBattleEntry::requestCompleted(HomeApiAccessor*, int status) {
    if (status != 1) {
        fail("status " + std::to_string(status));
        return;
    }
    switch (state_) {
        case State::CheckingVersion: registerOrLogIn(); break;
        case State::Registering: logIn(); break;
        case State::LoggingIn: enter(); break;
        case State::Entering: showBattle(); break;
        default: break;
    }
}

void HostBattleEntry::requestFailed(HomeApiAccessor*, int code) { fail("status " + std::to_string(code)); }

void HostBattleEntry::requestFailed(HomeApiAccessor*, int code, engine::Dictionary*) {
    fail("HTTP status " + std::to_string(code));
}
