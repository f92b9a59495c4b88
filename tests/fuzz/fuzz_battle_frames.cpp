// Hands the input to a battle controller as a text frame from the battle server, once while a
// record plays and once while the hand selection is open, on the packaged battle screen in a
// running scene, then runs three seconds of frames so that whatever the frame started (a record's
// chain, a popup, a game over and its exit) plays out. The local player is seated first. Everything
// is reset after every input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Array.h"
#include "engine/core/Director.h"
#include "engine/json/Json.h"
#include "engine/network/WebSocket.h"
#include "engine/platform/FileUtils.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

constexpr float kFrameSeconds = 0.25f;
constexpr int kFrames = 12;
constexpr int kMyId = 1001;
constexpr const char* kSeats =
    R"([{"id":1001,"name":"Me","hp":50,"hp_max":100,"vital":"living","deck":[{"id":1,"lv":1,"action_lv":1,
    "character_id":1},{"id":2,"lv":1,"action_lv":1,"character_id":1},{"id":3,"lv":1,"action_lv":1,
    "character_id":1}]},{"id":1002,"name":"Bot","hp":30,"hp_max":100,"is_cpu":true},null,{"id":1003}])";

void deliver(BattleController* controller, std::string& text) {
    engine::network::WebSocket::Data frame;
    frame.bytes = text.data();
    frame.len = static_cast<ssize_t>(text.size());
    controller->onMessage(nullptr, frame);
}

BattleLayer* battleScreen(engine::Director* director) {
    QVScene* scene = QVScene::create();
    director->runWithScene(scene);
    director->mainLoop(0);
    auto* screen = dynamic_cast<BattleLayer*>(kiv::createNodeFromCCB("Battle/BattleLayer"));
    if (screen == nullptr) screen = BattleLayer::create();
    screen->retain();
    BattleController* controller = BattleController::create();
    screen->setController(controller);
    controller->setView(screen);
    scene->addChild(screen);
    controller->setPlayers(engine::json::parseArray(kSeats));
    return screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivfuzz::beginInput();
    engine::FileUtils::getInstance()->setSearchPaths({KIV_FUZZ_LAYOUTS});
    kiv::loadCCBs();
    kiv::SaveDataManager::getInstance()->setUserId(kMyId);
    kiv::SaveDataManager::getInstance()->setAccountId("fuzz");
    engine::Director* director = engine::Director::getInstance();
    BattleLayer* screen = battleScreen(director);
    BattleController* controller = screen->getController();
    std::string text(reinterpret_cast<const char*>(data), size);
    controller->setPhase(BattleController::Playing);
    deliver(controller, text);
    controller->setPhase(BattleController::HandSelection);
    deliver(controller, text);
    for (int frame = 0; frame < kFrames; ++frame) director->mainLoop(kFrameSeconds);
    screen->removeFromParent();
    screen->release();
    director->mainLoop(0);
    kivfuzz::endInput();
    return 0;
}
