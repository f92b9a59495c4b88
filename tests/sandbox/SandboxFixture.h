#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/API/ApiSettings.h"
#include "Classes/API/HomeApiAccessor.h"
#include "Classes/API/Login.h"
#include "Classes/API/Register.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/DataManager.h"
#include "Classes/GameSettings.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "sandbox/Sandbox.h"
#include "tests/support/RecordingOwner.h"

namespace sandboxtest {

using Callback = testsupport::OwnerCallback;
using testsupport::OwnerCall;
using testsupport::RecordingOwner;

constexpr int kSandboxAssetVersion = 7;

// The client's own signing secret and the packaged resources.
inline sandbox::Sandbox::Options sandboxOptions() {
    sandbox::Sandbox::Options options;
    options.secret = ApiSettings::signingSecret();
    options.battleKeyPrefix = ApiSettings::battleKeyPrefix();
    options.resourcesDirectory = KIV_TEST_RESOURCES;
    options.assetVersion = kSandboxAssetVersion;
    return options;
}

// A fresh engine and a sandbox on loopback, with the client's production environment pointed at
// it and the client trusting its certificate. Endpoint objects are the client's own.
class SandboxFixture : public ::testing::Test {
protected:
    static constexpr double kRealSecondsToWait = 15;

    SandboxFixture() : world(sandboxOptions()) {
        GameSettings::ServerHosts hosts = GameSettings::serverHosts();
        hosts.production = world.gameHost();
        GameSettings::setServerHosts(hosts);
        ConnectionSetting::setConnectionSetting(ConnectionSetting::Production);
    }
    ~SandboxFixture() override {
        for (HomeApiAccessor* endpoint : endpoints) {
            endpoint->setDelegate(nullptr);
            endpoint->release();
        }
    }

    template <class Endpoint>
    Endpoint* make() {
        auto* endpoint = new Endpoint(&owner);
        endpoints.push_back(endpoint);
        return endpoint;
    }

    // Sends and waits until the owner has heard of it; the callbacks of this exchange.
    std::vector<OwnerCall> exchange(const std::function<void()>& send) {
        const std::size_t before = owner.calls.size();
        send();
        const bool heard =
            engine::testing::pumpUntil([&] { return owner.calls.size() > before; }, kRealSecondsToWait);
        EXPECT_TRUE(heard);
        return {owner.calls.begin() + static_cast<std::ptrdiff_t>(before), owner.calls.end()};
    }

    // Waits until the condition holds, running frames; false after the time-out.
    static bool pumpUntil(const std::function<bool()>& condition) {
        return engine::testing::pumpUntil(condition, kRealSecondsToWait);
    }

    // A new player registered and logged in through the client's own endpoints.
    void registerAndLogin(const std::string& name = "Tester", int partner = 1) {
        auto* registration = make<HomeApi::Register>();
        ASSERT_EQ(exchange([&] { registration->sendRequest(name, partner); }), completedOne);
        auto* login = make<HomeApi::Login>();
        ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
    }

    sandbox::PlayerRecord& signedInRecord() {
        sandbox::PlayerRecord* player = world.world().findPlayer(kiv::SaveDataManager::getInstance()->getUserId());
        EXPECT_NE(player, nullptr);
        return *player;
    }

    // The client's own view of the signed-in player.
    static Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

    // What an endpoint tells its owner when the sandbox answers status 1.
    const std::vector<OwnerCall> completedOne{{Callback::Completed, 1}};

    engine::testing::Harness harness;
    sandbox::Sandbox world;
    RecordingOwner owner;
    std::vector<HomeApiAccessor*> endpoints;
};

}  // namespace sandboxtest
