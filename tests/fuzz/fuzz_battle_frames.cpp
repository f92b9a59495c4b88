// Hands the input to a battle controller as a text frame from the battle server, once while a
// record plays and once while the hand selection is open, on the packaged battle screen in a
// running scene, then runs three seconds of the manual clock so that whatever the frame started (a
// record's chain, a popup, a game over and its exit) plays out. Before each input the controller's battle
// state is reset and it seats the local player, a bot and three enemies of the three elements that
// resist one another (the enemy nodes are seated again when they show anything else). The screen
// and its controller are kept for many inputs, each input stopping the last one's record; after an
// input that ended the battle, and after a share of inputs, they are built again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEnemiesLayer.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/DataManager.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivScene.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/Player.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/json/Json.h"
#include "engine/json/JsonDocument.h"
#include "engine/network/WebSocket.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

constexpr float kFrameSeconds = 0.75f;
constexpr int kFrames = 4;
constexpr int kInputsPerScreen = 256;
constexpr int kMyId = 1001;
constexpr int kStones = 10;
constexpr const char* kSeats =
    R"([{"id":1001,"name":"Me","hp":50,"hp_max":100,"vital":"living","deck":[{"id":1,"lv":1,"action_lv":1,
    "character_id":1},{"id":3,"lv":1,"action_lv":1,"character_id":1},{"id":4,"lv":1,"action_lv":1,
    "character_id":1}]},{"id":1002,"name":"Bot","hp":30,"hp_max":100,"is_cpu":true},null,{"id":1003}])";
// A fire, a water and a plant enemy: every attack element but light and dark is resisted by one.
constexpr const char* kEnemies =
    R"([{"id":1,"index":0,"hp":500,"hp_max":500,"cooldown":2},{"id":3,"index":1,"hp":300,"hp_max":600,"cooldown":1,
    "poisoned":true},{"id":4,"index":2,"hp":900,"hp_max":900,"cooldown":3,"is_boss":true}])";
constexpr const char* kKinds = R"({"kivs":{"k1":{"id":1,"name":"Ember","element":"fire","size":"S"},
    "k3":{"id":3,"name":"Ripple","element":"water","size":"M"},"k4":{"id":4,"name":"Sprout","element":"plant","size":"L"}}})";

// What the inputs share: the scene, the screen and its controller.
struct Bench {
    QVScene* scene = nullptr;
    BattleLayer* screen = nullptr;
    engine::Array* seats = nullptr;
    engine::Array* enemies = nullptr;
    int inputs = 0;
};

engine::Array* kept(const char* json) {
    engine::Array* array = engine::json::parseArray(json);
    array->retain();
    return array;
}

void startSession(Bench& bench) {
    kivfuzz::beginInput();
    engine::clock::useManualTime();
    engine::FileUtils::getInstance()->setSearchPaths({KIV_FUZZ_LAYOUTS});
    kiv::loadCCBs();
    rapidjson::Document kinds;
    engine::json::parseDocument(kinds, kKinds);
    kiv::KivMasterDataManager::init(kinds);
    kiv::SaveDataManager::getInstance()->setUserId(kMyId);
    kiv::SaveDataManager::getInstance()->setAccountId("fuzz");
    bench.seats = kept(kSeats);
    bench.enemies = kept(kEnemies);
}

void buildScreen(Bench& bench) {
    engine::Director* director = engine::Director::getInstance();
    if (bench.screen != nullptr) {
        bench.screen->removeFromParent();
        bench.screen->release();
    }
    bench.scene = QVScene::create();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(bench.scene);
    } else {
        director->replaceScene(bench.scene);
    }
    director->mainLoop(0);
    auto* screen = dynamic_cast<BattleLayer*>(kiv::createNodeFromCCB("Battle/BattleLayer"));
    bench.screen = screen != nullptr ? screen : BattleLayer::create();
    bench.screen->retain();
    BattleController* controller = BattleController::create();
    bench.screen->setController(controller);
    controller->setView(bench.screen);
    bench.scene->addChild(bench.screen);
    bench.inputs = 0;
}

// Whether the last input ended the battle: the screen has left, or the stage was cleared, the game
// is over or the battle was left (each of which stops the watchdog for good).
bool battleEnded(const Bench& bench) {
    engine::Director* director = engine::Director::getInstance();
    const BattleController* controller = bench.screen->getController();
    return director->getRunningScene() != bench.scene || controller->isCleared() ||
           !director->getScheduler()->isScheduled(static_cast<engine::SEL_SCHEDULE>(&BattleController::sentinel),
                                                  controller);
}

// Whether the enemy nodes still show the seated enemies as seating left them.
bool enemiesAsSeated(const Bench& bench) {
    const BattleEnemiesLayer* layer = bench.screen->getEnemiesLayer();
    if (layer == nullptr) return true;
    const std::vector<BattleEnemyNode*>& nodes = layer->getEnemyNodes();
    if (nodes.size() != bench.enemies->count()) return false;
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const engine::Dictionary* seated = bench.enemies->getDictionary(index);
        if (nodes[index] == nullptr || !nodes[index]->isVisible() || nodes[index]->getHp() != seated->intValue("hp")) {
            return false;
        }
    }
    return true;
}

// The screen's controller as a new battle has it, the participants and the enemies seated.
BattleController* resetBattle(Bench& bench) {
    if (bench.screen == nullptr || battleEnded(bench) || bench.inputs >= kInputsPerScreen) buildScreen(bench);
    ++bench.inputs;
    // The last record's chain stops; the effects it started play out on their own.
    bench.screen->stopAllActions();
    BattleController* controller = bench.screen->getController();
    controller->setReconnectConfirmVisible(false);
    controller->disarmSentinel();
    controller->setError(BattleController::NoError);
    controller->turnCount = 0;
    controller->coin = 0;
    controller->exp = 0;
    controller->material = 0;
    controller->beginnerMode = false;
    controller->setTickerMessagesAfterSelect({});
    if (Player* player = DataManager::getInstance()->getPlayer()) player->setVirtualCurrency(kStones);
    controller->setPlayers(bench.seats);
    controller->setEnemies(bench.enemies);
    BattleEnemiesLayer* enemies = bench.screen->getEnemiesLayer();
    if (enemies != nullptr && (bench.inputs == 1 || !enemiesAsSeated(bench))) enemies->setEnemies(bench.enemies);
    return controller;
}

void deliver(BattleController* controller, std::string& text) {
    engine::network::WebSocket::Data frame;
    frame.bytes = text.data();
    frame.len = static_cast<ssize_t>(text.size());
    controller->onMessage(nullptr, frame);
}

// Three seconds of the game's timers and actions on the manual clock, then one whole frame, which
// also makes a scene change an input asked for. The frames between do not visit the node tree,
// which only prepares drawing.
void playOut() {
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 1; frame < kFrames; ++frame) {
        engine::clock::advanceFrameTime(kFrameSeconds);
        director->getScheduler()->update(kFrameSeconds);
        director->getActionManager()->update(kFrameSeconds);
    }
    director->mainLoop(kFrameSeconds);
}

void endInput() {
    engine::AutoreleasePool::current().drain();
    engine::MainThreadQueue::getInstance().clear();
    engine::LogCapture::getInstance().clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Bench bench;
    if (bench.seats == nullptr) startSession(bench);
    std::string text(reinterpret_cast<const char*>(data), size);
    // Text that is no JSON array or object changes nothing: the battle needs no reset for it and
    // nothing plays out after it.
    const engine::Ref* parsed = engine::json::parse(text);
    const bool frame = dynamic_cast<const engine::Array*>(parsed) != nullptr ||
                       dynamic_cast<const engine::Dictionary*>(parsed) != nullptr;
    BattleController* controller =
        frame || bench.screen == nullptr ? resetBattle(bench) : bench.screen->getController();
    controller->setPhase(BattleController::Playing);
    deliver(controller, text);
    controller->setPhase(BattleController::HandSelection);
    deliver(controller, text);
    if (frame) playOut();
    endInput();
    return 0;
}
