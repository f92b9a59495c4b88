#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "Classes/ConnectionSetting.h"
#include "Classes/GameSettings.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Frames.h"
#include "sandbox/Sandbox.h"
#include "tests/ScreenFixture.h"
#include "tests/sandbox/SandboxFixture.h"

namespace sandboxtest {

// The screens of the game against a sandbox on loopback: the packaged layouts and the registered
// loaders, a running scene, and the client's production environment (and its static pages)
// pointed at the sandbox.
class SandboxScreenFixture : public kivtest::ScreenFixture {
protected:
    SandboxScreenFixture() : world(sandboxOptions()) {
        GameSettings::ServerHosts hosts = GameSettings::serverHosts();
        hosts.production = world.gameHost();
        hosts.staticPagesBase = world.directory().pagesBaseUrl;
        GameSettings::setServerHosts(hosts);
        ConnectionSetting::setConnectionSetting(ConnectionSetting::Production);
    }

    // A player of the sandbox with a session, whose ids the client holds as after a login.
    sandbox::PlayerRecord& signInAs(const std::string& name) {
        sandbox::PlayerRecord& player = world.world().registerPlayer(name, 0, engine::clock::nowUnixSeconds());
        world.world().issueSession(player);
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        settings->setUserId(player.userId);
        settings->setAccountId(player.accountId);
        settings->setSessionId(player.sessionId);
        return player;
    }

    // Frames of 1/60 s with short real pauses, so that timers run and answers from the network
    // threads arrive, until the condition holds; false after the real time-out.
    static bool settle(const std::function<bool()>& condition, double realSeconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            engine::testing::step();
            engine::MainThreadQueue::getInstance().waitForWork(std::chrono::milliseconds(2));
        }
        return condition();
    }

    template <class T>
    static bool shows() {
        return dynamic_cast<T*>(shownScreen()) != nullptr;
    }

    // Settles until the running scene shows a T (after any fade); null after the time-out.
    template <class T>
    static T* settleOn(double realSeconds = 20) {
        T* shown = nullptr;
        settle([&] { return (shown = dynamic_cast<T*>(shownScreen())) != nullptr; }, realSeconds);
        return shown;
    }

    sandbox::Sandbox world;
};

}  // namespace sandboxtest
