#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/API/ApiSettings.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/Player.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/json/Json.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogView.h"
#include "engine/testing/LoopbackWsServer.h"
#include "engine/testing/ReceivedTexts.h"
#include "sandbox/SignedForm.h"
#include "tests/Battle/BattleTestResources.h"
#include "tests/Battle/RecordingBattlePanel.h"
#include "tests/Battle/RecordingController.h"
#include "tests/PackagedResources.h"
#include "tests/ParsedJson.h"
#include "tests/ScreenFixture.h"
#include "tests/TestResourceFiles.h"

namespace kivtest {

// One request as the battle server got it: the frame's body decoded, whether its signature is
// the HMAC of the body under the battle key, and the body read as JSON.
struct BattleRequest {
    std::string body;
    std::string signature;
    bool signedRight = false;
    engine::Dictionary* fields = nullptr;  // autoreleased

    std::string name() const { return fields != nullptr ? fields->stringValue("request") : ""; }
};

inline BattleRequest decodeBattleFrame(const std::string& text) {
    BattleRequest request;
    const engine::Dictionary* frame = engine::json::parseDictionary(text);
    if (frame == nullptr) return request;
    request.body = sandbox::SignedForm::decode(frame->stringValue("body")).value_or("");
    request.signature = frame->stringValue("signature");
    request.signedRight =
        request.signature == sandbox::SignedForm::hmacSha1Hex(ApiSettings::battleSigningKey(), request.body);
    request.fields = engine::json::parseDictionary(request.body);
    return request;
}

// The packaged battle screen with recording panels in place of the panel classes, talking to a
// loopback WebSocket server the test scripts, on the manual clock. The exits lead to stand-in
// screens named after their layouts.
class BattleScreenFixture : public ScreenFixture {
protected:
    static constexpr int kMyId = 4101;
    static constexpr double kRealSeconds = 10;
    BattleScreenFixture() {
        prepareBattleScreens(harness.resourcePath());
        ConnectionSetting::setConnectionSetting(ConnectionSetting::Production);
        kiv::SaveDataManager::getInstance()->setUserId(kMyId);
        kiv::SaveDataManager::getInstance()->setAccountId("acct-battle");
        player()->setVirtualCurrency(10);
        player()->setStaminaMax(50);
    }
    ~BattleScreenFixture() override {
        // The screen's socket goes before the server does.
        if (screen != nullptr) {
            screen->removeFromParent();
            screen->release();
        }
        engine::testing::step();
    }

    static Player* player() { return DataManager::getInstance()->getPlayer(); }

    Dungeon::Stage stage() const {
        Dungeon::Stage battleStage;
        battleStage.id = 7;
        battleStage.name = "Stage 7";
        battleStage.areaName = "Green Hollow 2";
        battleStage.battleId = "b-77";
        battleStage.battleServer = "127.0.0.1:" + std::to_string(server.port());
        return battleStage;
    }

    // The battle screen in the running scene, its socket open and its first request received.
    void openBattle(int initializeType = BattleLayer::NewEntry) {
        controller = RecordingController::create();
        openBattleScreen(controller, initializeType);
    }
    // The same with that controller.
    void openBattleScreen(BattleController* battleController, int initializeType = BattleLayer::NewEntry) {
        screen = BattleLayer::createBattleLayer(stage(), static_cast<BattleLayer::BattleInitializeType>(initializeType),
                                                battleController);
        ASSERT_NE(screen, nullptr);
        screen->retain();
        scene->addChild(screen);
        client = server.waitForClient(kRealSeconds);
        ASSERT_GE(client, 0);
        if (initializeType >= BattleLayer::NewEntry && initializeType <= BattleLayer::EntryWithParty) {
            waitForRequests(1);
        } else {
            ASSERT_TRUE(pump([&] {
                return battleController->getWebSocket() != nullptr &&
                       battleController->getWebSocket()->getReadyState() == engine::network::WebSocket::State::OPEN;
            }));
        }
    }

    // The battle screen in the running scene with a recording controller that never connects.
    void openOffline() {
        screen = dynamic_cast<BattleLayer*>(kiv::createNodeFromCCB("Battle/BattleLayer"));
        ASSERT_NE(screen, nullptr);
        screen->retain();
        controller = RecordingController::create();
        screen->setController(controller);
        controller->setView(screen);
        controller->setStage(stage());
        scene->addChild(screen);
        engine::testing::step();
    }

    // The participants of the screen's order, as a record would give them.
    void seat(const std::vector<std::string>& participants) {
        std::string list;
        for (const std::string& entry : participants) list += (list.empty() ? "" : ",") + entry;
        controller->setPlayers(object("{\"players\":[" + list + "]}")->getArray("players"));
    }

    static bool pump(const std::function<bool()>& condition) {
        return engine::testing::pumpUntil(condition, static_cast<float>(kRealSeconds));
    }

    std::vector<BattleRequest> requests(int from) {
        std::vector<BattleRequest> decoded;
        for (const std::string& text : frames.of(from)) decoded.push_back(decodeBattleFrame(text));
        return decoded;
    }
    std::vector<BattleRequest> requests() { return requests(client); }
    BattleRequest lastRequest() {
        const std::vector<BattleRequest> all = requests();
        return all.empty() ? BattleRequest() : all.back();
    }
    void waitForRequests(std::size_t count) {
        ASSERT_TRUE(pump([&] { return frames.of(client).size() >= count; })) << "requests: " << count;
    }
    // The requests of that name, in order.
    std::vector<BattleRequest> requestsNamed(const std::string& name) {
        std::vector<BattleRequest> named;
        for (const BattleRequest& request : requests()) {
            if (request.name() == name) named.push_back(request);
        }
        return named;
    }

    static std::size_t framesHandled() { return engine::testing::logs().count("\\d+\\[bytes\\]"); }
    // Sends a text frame and waits until the controller has handled it.
    void deliver(const std::string& text) {
        const std::size_t before = framesHandled();
        server.send(client, text);
        ASSERT_TRUE(pump([&] { return framesHandled() > before; })) << text;
    }

    RecordingBattlePanel* panelOfOrder(int clientOrder) const {
        return dynamic_cast<RecordingBattlePanel*>(screen->getPanelOfClientOrder(clientOrder));
    }
    RecordingBattlePanel* panelOfIndex(int playerIndex) const {
        return dynamic_cast<RecordingBattlePanel*>(screen->getPanelOfPlayerIndex(playerIndex));
    }

    // The layout name of the stand-in screen shown, empty for another one.
    static std::string shownStandIn() {
        engine::Node* shown = shownScreen();
        return shown != nullptr ? shown->getLayoutName() : "";
    }

    engine::testing::LoopbackWsServer server{false};
    // Every frame the server has received, client by client.
    engine::testing::ReceivedTexts frames{server};
    RecordingController* controller = nullptr;
    BattleLayer* screen = nullptr;
    int client = -1;
};

// Four participants in the battle server's shape; the local player's id where `mine` says.
inline std::string participant(int userId, int hp = 100, const std::string& vital = "living") {
    return R"({"id":)" + std::to_string(userId) + R"(,"name":"P)" + std::to_string(userId) + R"(","lv":5,"hp":)" +
           std::to_string(hp) + R"(,"hp_max":100,"vital":")" + vital + R"(","deck":[]})";
}

}  // namespace kivtest
