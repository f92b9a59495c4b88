// Resident memory over 100 battles in a row, the sandbox in-process: each one entered through the
// game server, a short battle played on the packaged battle screen to the stage clear (the player
// skips in every turn, as the skip button does), the tips screen fetching the result, the bonus
// boxes when the stage is cleared for the first time, and the earnings; the box is full from the
// start, so that every battle does the same work. Prints the resident
// memory after the 10th and the 100th battle, then `ratio battle_rss_100_vs_10 VALUE`.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/BattleResult/DungeonEarnBonusLayer.h"
#include "Classes/BattleResult/DungeonEarnLayer.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "bench/support/BattleBenchWorld.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/World.h"
#include "engine/platform/AudioEngine.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Captures.h"
#include "engine/testing/LogView.h"
#include "engine/ui/Control.h"

namespace {

constexpr int kFewBattles = 10;
constexpr int kManyBattles = 100;
constexpr float kFrameSeconds = engine::testing::kFrameTime;
constexpr float kBattleSimSeconds = 300;
constexpr float kEarningsSeconds = 1;

// A quick pace, so that a battle of the first stage (two waves, four turns) is short.
void shortBattles(sandbox::BattleRoom::Settings& settings) {
    settings.enterSeconds = 0.1;
    settings.pace.event = 0.05;
    settings.pace.roll = 0.5;
    settings.pace.wave = 0.3;
}

template <class Screen>
Screen* shown() {
    return dynamic_cast<Screen*>(bench::BattleBenchWorld::shownScreen());
}

// Frames of 1/60 s until `done`, with the player skipping in every turn. While the game waits on
// a server (for the next record, or on a screen of its own) each frame waits a moment for the
// answers, as the tests' frames do; while a record plays the frames run at once. False after
// kBattleSimSeconds of frame time.
class BattlePlayer {
public:
    bool playUntil(const std::function<bool()>& done) {
        for (float elapsed = 0; !done(); elapsed += kFrameSeconds) {
            if (elapsed > kBattleSimSeconds) return false;
            auto* battle = shown<BattleLayer>();
            BattleController* controller = battle != nullptr ? battle->getController() : nullptr;
            if (controller != nullptr) skipWhenDealt(controller);
            if (controller != nullptr && controller->getPhase() == BattleController::Playing) {
                engine::testing::step(kFrameSeconds);
            } else {
                engine::testing::runUntil([] { return false; }, kFrameSeconds);
            }
        }
        return true;
    }

private:
    void skipWhenDealt(BattleController* controller) {
        if (controller->getPhase() != BattleController::HandSelection || controller->getRecordChainTag() == skippedChain_) {
            return;
        }
        skippedChain_ = controller->getRecordChainTag();
        controller->onSkipButtonTapped();
    }

    int skippedChain_ = -1;
};

// One battle from the entry to the earnings; false, said why, when a step does not come.
bool playOneBattle(bench::BattleBenchWorld& world, int number) {
    auto fail = [number](const char* step) {
        std::fprintf(stderr, "battle %d: %s did not come\n", number, step);
        return false;
    };
    if (world.enterBattle() == nullptr) return fail("the battle screen");
    BattlePlayer player;
    if (!player.playUntil([] { return shown<DungeonTipsLayer>() != nullptr; })) return fail("the stage clear");
    if (!player.playUntil([] { return shown<DungeonEarnBonusLayer>() != nullptr || shown<DungeonEarnLayer>() != nullptr; })) {
        return fail("the result");
    }
    if (auto* bonus = shown<DungeonEarnBonusLayer>()) {
        engine::testing::runFor(kEarningsSeconds);
        bonus->onNextPushed(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
        if (!player.playUntil([] { return shown<DungeonEarnLayer>() != nullptr; })) return fail("the earnings");
    }
    engine::testing::runFor(kEarningsSeconds);
    // The harness keeps every log line, the engine's audio stand-in every call and the game
    // server every request, for the tests to read; a benchmark has no use for them.
    engine::testing::logs().clear();
    engine::AudioEngine::clearRecords();
    world.dropKeptRequests();
    return true;
}

}  // namespace

// The number of battles may be given (for a profiler's shorter run); 100 by default.
int main(int argc, char** argv) {
    const int battles = argc > 1 ? std::max(std::atoi(argv[1]), kFewBattles) : kManyBattles;
    long afterFew = 0;
    long afterMany = 0;
    {
        bench::BattleBenchWorld world(shortBattles);
        if (!world.signIn()) return 1;
        // The box full from the start, so that the drops do not add to it and every battle does
        // the same work; the client learns of the units from the first result.
        sandbox::PlayerRecord& me = world.me();
        while (static_cast<int>(me.units.size()) < me.boxCapacity) world.world().addUnit(me, 1 + static_cast<int>(me.units.size()) % 15);
        for (int number = 1; number <= battles; ++number) {
            if (!playOneBattle(world, number)) return 1;
            if (number == kFewBattles) afterFew = bench::BattleBenchWorld::residentBytes();
            if (number % kFewBattles == 0) {
                std::printf("after %d battles: %.1f MiB resident, %.1f MiB of heap in use\n", number,
                            static_cast<double>(bench::BattleBenchWorld::residentBytes()) / (1 << 20),
                            static_cast<double>(mallinfo2().uordblks) / (1 << 20));
                std::fflush(stdout);
            }
        }
        afterMany = bench::BattleBenchWorld::residentBytes();
    }
    std::printf("resident after %d battles: %ld KiB, after %d: %ld KiB\n", kFewBattles, afterFew / 1024, battles,
                afterMany / 1024);
    std::printf("ratio battle_rss_100_vs_10 %.3f\n", static_cast<double>(afterMany) / static_cast<double>(afterFew));
    return 0;
}
