// Hands the input to the scripted tutorial controller as the script file it plays next, on the
// packaged battle screen read through the tutorial's library in a running scene, then runs three
// seconds of the manual clock so that what the file started (a sequence, overlays, time-outs, a
// fellow's delayed choice or phrase, the end of the battle) plays out. The file lies in the
// writable folder, first on the search paths, as a downloaded script does. The screen and its
// controller are kept for many inputs; after an input that ended the battle, and after a share of
// inputs, they are built again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/Battle/BattleLayer.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/QVScene.h"
#include "Classes/Tutorial/TutorialBattleController.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/UserDefault.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

constexpr float kFrameSeconds = 0.75f;
constexpr int kFrames = 4;
constexpr int kInputsPerScreen = 128;
constexpr const char* kScript = "tutorial/partner_1/wave_1/1.json";

struct Bench {
    QVScene* scene = nullptr;
    BattleLayer* screen = nullptr;
    TutorialBattleController* controller = nullptr;
    int inputs = 0;
    bool started = false;
};

void startSession(Bench& bench) {
    kivfuzz::beginInput();
    engine::clock::useManualTime();
    // The step reports go to a local address.
    ConnectionSetting::setConnectionSetting(ConnectionSetting::Local);
    const std::string writable = kivfuzz::writableDirectory();
    std::filesystem::create_directories(writable + "tutorial/partner_1/wave_1");
    engine::FileUtils::getInstance()->setSearchPaths({writable, KIV_FUZZ_LAYOUTS});
    kiv::loadCCBs();
    engine::UserDefault::getInstance()->setIntegerForKey(TutorialManager::kPartnerTypeKey, 1);
    bench.started = true;
}

void buildScreen(Bench& bench) {
    engine::Director* director = engine::Director::getInstance();
    if (bench.screen != nullptr) {
        bench.screen->removeFromParent();
        bench.screen->release();
        bench.screen = nullptr;
    }
    bench.scene = QVScene::create();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(bench.scene);
    } else {
        director->replaceScene(bench.scene);
    }
    director->mainLoop(0);
    bench.controller = TutorialBattleController::create();
    if (bench.controller == nullptr) return;
    bench.screen = bench.controller->getBattleLayer();
    bench.screen->retain();
    bench.scene->addChild(bench.screen);
    bench.inputs = 0;
}

bool battleEnded(const Bench& bench) {
    return engine::Director::getInstance()->getRunningScene() != bench.scene ||
           TutorialManager::sharedManager()->getTutorialId() == TutorialBattleController::kResultStepId;
}

void playOut() {
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 1; frame < kFrames; ++frame) {
        engine::clock::advanceFrameTime(kFrameSeconds);
        director->getScheduler()->update(kFrameSeconds);
        director->getActionManager()->update(kFrameSeconds);
    }
    director->mainLoop(kFrameSeconds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Bench bench;
    if (!bench.started) startSession(bench);
    if (bench.screen == nullptr || battleEnded(bench) || bench.inputs >= kInputsPerScreen) {
        TutorialManager::sharedManager()->setTutorialId(TutorialManager::kBattleStepId);
        buildScreen(bench);
        if (bench.screen == nullptr) return 0;
    }
    ++bench.inputs;
    {
        std::ofstream file(kivfuzz::writableDirectory() + kScript, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bench.screen->stopAllActions();
    bench.controller->setWave(1);
    bench.controller->setSelectedHand(-1);
    bench.controller->setScriptNumber(0);
    bench.controller->playNextJsonFile();
    playOut();
    engine::AutoreleasePool::current().drain();
    engine::MainThreadQueue::getInstance().clear();
    engine::LogCapture::getInstance().clear();
    return 0;
}
