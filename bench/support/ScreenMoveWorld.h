#pragma once

// The world of the screen-move benchmark: the battle benchmarks' world (the packaged layouts and
// images, the faces and downloaded assets of every unit kind, the whole sandbox in-process on
// loopback), the unit screens' images, the sandbox's returning player signed in, and home shown.
#include <chrono>
#include <string>

#include "Classes/ActivityIndicator.h"
#include "Classes/Home/HomeLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "bench/support/BattleBenchWorld.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "tests/TestResourceFiles.h"

namespace bench {

class ScreenMoveWorld {
public:
    ScreenMoveWorld() {
        // Where the game keeps what it downloads, searched first, as the launch sets the paths.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string downloads = files->getWritablePath() + "assets/";
        world_.writeUnitFaces(downloads);
        world_.writeDownloadedAssets(downloads);
        for (const char* image : {"square_fellow_face_empty.png", "MonsterCCB/images/monster_in_deck.png",
                                  "MonsterCCB/images/monster_cost_over.png", "MonsterCCB/images/monster_new.png",
                                  "MonsterCCB/images/skill_up_weak.png", "MonsterCCB/images/skill_up_strong.png",
                                  "MonsterCCB/images/action_lv_flash.png"}) {
            kivtest::writeFile(downloads, image, kivtest::pngHeader(96, 96));
        }
        files->setSearchPaths({downloads, downloads + "particles", "ccb", "images", "se", "bgm"});
        signedIn_ = world_.signInAsReturningPlayer();
        if (signedIn_) goHome();
    }

    bool ready() const { return signedIn_ && dynamic_cast<HomeLayer*>(BattleBenchWorld::shownScreen()) != nullptr; }

    // The move the benchmark times: the layout read, its nodes built, the scene change that enters
    // them (home leaving), and the screen's first frame.
    [[gnu::noinline]] static void moveTo(const std::string& layoutName) {
        kiv::transitionTo(layoutName);
        engine::testing::step();
        engine::testing::step();
    }

    // Home again, once its answers are in.
    void goHome() {
        moveTo(LayoutNames::HomeLayer);
        settle();
    }

    // Frames of 1/60 s, each after a short wait for work posted from the network threads, until no
    // activity indicator shows and nothing has been posted for several frames in a row: what the
    // shown screen asked the sandbox for has been answered and handled. At most a few real seconds.
    static void settle() {
        constexpr int kQuietFrames = 8;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        engine::MainThreadQueue& queue = engine::MainThreadQueue::getInstance();
        for (int quiet = 0; quiet < kQuietFrames && std::chrono::steady_clock::now() < deadline;) {
            queue.waitForWork(std::chrono::milliseconds(2));
            const bool idle = queue.empty() && engine::testing::findAll<ActivityIndicator>().empty();
            engine::testing::step();
            quiet = idle ? quiet + 1 : 0;
        }
    }

    BattleBenchWorld& world() { return world_; }

private:
    BattleBenchWorld world_;
    bool signedIn_ = false;
};

}  // namespace bench
