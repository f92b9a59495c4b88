#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/API/InquiryTokenTransfer.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/KivScene.h"
#include "Classes/Kiv.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "sandbox/SignedForm.h"
#include "tests/MasterDataLoading.h"
#include "tests/support/ShownScreen.h"
#include "tests/PackagedResources.h"
#include "tests/TestResourceFiles.h"
#include "tests/sandbox/SandboxFixture.h"

namespace sandboxtest {

// The unit screens against the in-process sandbox: the packaged layouts and loaders, the unit
// images and sounds, a running scene, and the sandbox's returning player signed in through the
// client's own take-over and login.
class UnitScreensFixture : public SandboxFixture {
protected:
    UnitScreensFixture() {
        const std::string root = harness.resourcePath();
        kivtest::copyPackagedLayouts(root);
        for (const auto& kind : world.world().catalog().unitKinds()) {
            kivtest::writeFile(root, "square_face/square_fellow_face_" + std::to_string(kind.id) + ".png",
                               kivtest::pngHeader(96, 96));
        }
        for (const char* image : {"square_fellow_face_empty.png", "images/monsterDeckCellHighlighted.png"}) {
            kivtest::writeFile(root, image, kivtest::pngHeader(96, 96));
        }
        kivtest::writeFile(root, "se/se_yes.mp3", "sound");
        kivtest::writeFile(root, "se/se_no.mp3", "sound");
        engine::FileUtils::getInstance()->setSearchPaths({"ccb", ""});
        kiv::loadCCBs();
        scene = QVScene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::testing::step();
    }
    ~UnitScreensFixture() override { kivtest::clearMasterData(); }

    sandbox::PlayerRecord& returning() { return *world.world().findPlayer(world.world().returningPlayer().userId); }

    // The version check's masters, then the returning player taken over and logged in.
    void signInAsReturningPlayer() {
        auto* versionCheck = make<HomeApi::VersionCheck>();
        ASSERT_EQ(exchange([&] { versionCheck->sendRequest(); }), completedOne);
        auto* transfer = make<HomeApi::InquiryTokenTransfer>();
        ASSERT_EQ(exchange([&] { transfer->send(returning().userId, returning().inquiryToken); }), completedOne);
        kiv::SaveDataManager::getInstance()->setUserId(transfer->userId);
        kiv::SaveDataManager::getInstance()->setAccountId(transfer->accountId);
        auto* login = make<HomeApi::Login>();
        ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
    }

    // Moves to the screen by name, as the game does, and lets it enter.
    engine::Node* open(const std::string& layoutName) {
        kiv::transitionTo(layoutName);
        engine::testing::step();
        engine::testing::step();
        return shownScreen();
    }
    static engine::Node* shownScreen() { return testsupport::shownScreen(); }
    template <class Screen>
    static Screen* shown() {
        return dynamic_cast<Screen*>(shownScreen());
    }
    // Frames until the shown screen is of the class; false after the time-out.
    template <class Screen>
    static bool waitFor() {
        return pumpFrames([] { return shown<Screen>() != nullptr; });
    }
    // Frames of 1/60 s, waiting briefly for answers in between, until the condition holds.
    static bool pumpFrames(const std::function<bool()>& condition) {
        return engine::testing::runUntil(condition, 20.0f);
    }

    static engine::Vec2 centre(engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    static bool tapMember(engine::Node* root, const std::string& member) {
        engine::Node* node = engine::testing::findByMember(root, member);
        if (node == nullptr || !node->isRunning()) return false;
        engine::testing::tap(centre(node));
        engine::testing::step();
        return true;
    }
    // Taps the layout member of that name, or else the node of that name.
    static bool press(engine::Node* root, const std::string& name) {
        engine::Node* button = engine::testing::findByMember(root, name);
        if (button == nullptr) button = engine::testing::findByName(root, name);
        if (button == nullptr || !button->isRunning()) return false;
        engine::testing::tap(centre(button));
        engine::testing::step();
        return true;
    }
    static bool showsMissingLayout(const std::string& layoutName) { return testsupport::showsMissingLayout(layoutName); }
    static bool showsLayout(const std::string& layoutName) { return testsupport::showsLayout(layoutName); }

    // The decoded request bodies the game server has received on the path since the test began,
    // in order (the server hands each request over once; the fixture keeps them).
    std::vector<engine::Dictionary*> requestsTo(const std::string& path) {
        for (auto& request : world.game().requests()) received.push_back(std::move(request));
        std::vector<engine::Dictionary*> bodies;
        for (const auto& request : received) {
            if (request.path != world.game().rootPath() + path) continue;
            const auto fields = sandbox::SignedForm::parse(request.body);
            if (fields) bodies.push_back(engine::json::parseDictionary(fields->requestJson));
        }
        return bodies;
    }

    static bool inputEnabled() { return engine::Director::getInstance()->getEventDispatcher()->isEnabled(); }

    // The message popup shown with that title, or null.
    static PopupLayer* popupTitled(const std::string& title) {
        for (PopupLayer* popup : engine::testing::findAll<PopupLayer>()) {
            if (engine::testing::findByText(popup, title) != nullptr) return popup;
        }
        return nullptr;
    }

    // What the world and the client hold of the returning player, to tell that a refusal or a
    // failure changed nothing on either side.
    struct Held {
        std::vector<int> worldIds;
        std::vector<int> worldXp;
        int worldCoin = 0;
        std::array<sandbox::PlayerRecord::Deck, sandbox::PlayerRecord::kDeckCount> worldDecks{};
        std::vector<int> clientIds;
        int clientCoin = 0;
        std::vector<Player::Deck> clientDecks;
        bool operator==(const Held&) const = default;
    };
    Held held() {
        Held h;
        for (const auto& unit : returning().units) {
            h.worldIds.push_back(unit.id);
            h.worldXp.push_back(unit.xp);
        }
        h.worldCoin = returning().coin;
        h.worldDecks = returning().decks;
        for (kiv::Kiv* unit : player()->getKivs()) h.clientIds.push_back(unit->getId());
        h.clientCoin = player()->getCoin();
        for (int deck = 0; deck < Player::kDeckCount; ++deck) h.clientDecks.push_back(player()->getDeckAtIndex(deck));
        return h;
    }

    QVScene* scene = nullptr;
    std::vector<engine::testing::LoopbackHttpServer::Request> received;
};

}  // namespace sandboxtest
