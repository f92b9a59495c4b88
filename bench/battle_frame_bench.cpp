// The cost of one frame of the battle: the packaged battle screen with its real controller,
// panels and handlers, four players against four enemies, playing a scripted record of ten
// minutes of intervals that holds every kind of event but the stage clear (again when it ends),
// against an empty `QVScene`; frames of 1/60 s on the manual clock, the sandbox in-process and
// signed in on both sides. Prints the CPU time of a frame of each scene, then
// `ratio battle_frame_vs_budget VALUE`: the battle frame's CPU time less the empty frame's, over
// 0.334 ms (2 % of a frame at 60 frames a second).
//
// Each scene runs in a child process of its own (the engine is one per process), the scenes take
// turns and each keeps its best round. Under valgrind (`valgrind --tool=callgrind
// --collect-atstart=no`) it instead runs both scenes in turn in this process and collects 600
// frames of each, dumping each scene's counts apart ("empty scene", then "battle").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KIV_BENCH_CALLGRIND 1
#else
#define RUNNING_ON_VALGRIND 0
#endif

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleRecordTable.h"
#include "bench/support/BattleBenchWorld.h"
#include "bench/support/ChildMeasure.h"
#include "bench/support/ScriptedBattleRecord.h"
#include "engine/core/Director.h"
#include "engine/testing/Frames.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kRecordSeconds = 600;
constexpr double kBudgetSeconds = 0.334e-3;
constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 6000;
constexpr int kCollectedFrames = 600;
constexpr int kRounds = 5;
constexpr float kRealSecondsToWait = 30;

enum class Scene { Empty, Battle };
const char* nameOf(Scene scene) { return scene == Scene::Empty ? "empty scene" : "battle"; }

// One scene, ready for its frames: the sandbox signed in; for the battle, the screen entered and
// playing the record.
class FrameScene {
public:
    explicit FrameScene(Scene scene) : world_(std::make_unique<bench::BattleBenchWorld>(holdTheServersBack)) {
        if (!world_->signIn()) return;
        if (scene == Scene::Empty) {
            ready_ = true;
            return;
        }
        battle_ = world_->enterBattle();
        if (battle_ == nullptr) return;
        bench::ScriptedBattleRecord script(world_->world(), bench::BattleBenchWorld::myUserId());
        record_ = script.frame(kRecordSeconds);
        std::printf("battle: a record of %zu bytes with %zu kinds of event;", record_.size(), script.kinds().size());
        for (const BattleRecordTable::Entry& entry : BattleRecordTable::entries()) {
            if (script.kinds().count(entry.name) == 0) std::printf(" without %s", entry.name.c_str());
        }
        std::printf("\n");
        ready_ = engine::testing::pumpUntil([&] { return world_->sandbox().battle().battleCount() == 1; },
                                            kRealSecondsToWait) &&
                 playTheRecord();
    }

    bool ready() const { return ready_; }

    // One frame; true when the record ended in it, so that it must be sent again.
    bool frame() {
        engine::Director::getInstance()->mainLoop(kFrameSeconds);
        return battle_ != nullptr && battle_->getController()->getPhase() == BattleController::ReadySent;
    }
    // Sends the record and waits until the screen plays it.
    bool playTheRecord() {
        BattleController* controller = battle_->getController();
        const int chain = controller->getRecordChainTag();
        world_->sandbox().battle().send(bench::BattleBenchWorld::myUserId(), record_);
        return engine::testing::pumpUntil([&] { return controller->getRecordChainTag() > chain; }, kRealSecondsToWait);
    }

private:
    // The battle server opens the battle and then waits: the scripted record is all it plays.
    static void holdTheServersBack(sandbox::BattleRoom::Settings& settings) { settings.enterSeconds = 1e7; }

    std::unique_ptr<bench::BattleBenchWorld> world_;
    BattleLayer* battle_ = nullptr;
    std::string record_;
    bool ready_ = false;
};

FrameScene* currentScene = nullptr;
bool recordReplayFailed = false;

void runFrames(benchmark::State& state) {
    for (auto _ : state) {
        if (!currentScene->frame()) continue;
        state.PauseTiming();
        recordReplayFailed = recordReplayFailed || !currentScene->playTheRecord();
        state.ResumeTiming();
    }
    if (recordReplayFailed) state.SkipWithError("the record could not be played again");
}

// Remembers the CPU time per frame of the run.
class CpuTimeReporter : public benchmark::ConsoleReporter {
public:
    CpuTimeReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration && !run.error_occurred) {
                secondsPerFrame = run.GetAdjustedCPUTime() / 1e6;  // reported in microseconds
            }
        }
    }
    double secondsPerFrame = 0;
};

// Measures one scene in a child process and returns its CPU seconds per frame (0 on failure).
double measureInChild(Scene scene, int argc, char** argv) {
    return bench::measureInChild([&] {
        FrameScene measured(scene);
        if (!measured.ready()) return 0.0;
        currentScene = &measured;
        engine::testing::runFrames(kWarmUpFrames);
        benchmark::RegisterBenchmark(nameOf(scene), runFrames)
            ->Iterations(kTimedFrames)
            ->Unit(benchmark::kMicrosecond);
        int count = argc;
        benchmark::Initialize(&count, argv);
        CpuTimeReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        return reporter.secondsPerFrame;
    });
}

int measureByTime(int argc, char** argv) {
    const Scene scenes[] = {Scene::Empty, Scene::Battle};
    double best[2] = {0, 0};
    for (int round = 1; round <= kRounds; ++round) {
        for (int i = 0; i < 2; ++i) {
            const double seconds = measureInChild(scenes[i], argc, argv);
            if (seconds <= 0) {
                std::fprintf(stderr, "the %s could not be measured\n", nameOf(scenes[i]));
                return 1;
            }
            std::printf("round %d: %s %.1f us of CPU per frame\n", round, nameOf(scenes[i]), seconds * 1e6);
            if (best[i] == 0 || seconds < best[i]) best[i] = seconds;
        }
    }
    for (int i = 0; i < 2; ++i) {
        std::printf("%s: %.1f us of CPU per frame (best of %d)\n", nameOf(scenes[i]), best[i] * 1e6, kRounds);
    }
    std::printf("the battle's own cost: %.1f us per frame, budget %.1f us\n", (best[1] - best[0]) * 1e6,
                kBudgetSeconds * 1e6);
    std::printf("ratio battle_frame_vs_budget %.3f\n", (best[1] - best[0]) / kBudgetSeconds);
    return 0;
}

// Under callgrind: each scene's frames collected and dumped apart, everything else left out.
int collectUnderCallgrind() {
#ifdef KIV_BENCH_CALLGRIND
    for (Scene scene : {Scene::Empty, Scene::Battle}) {
        FrameScene measured(scene);
        if (!measured.ready()) {
            std::fprintf(stderr, "the %s could not be set up\n", nameOf(scene));
            return 1;
        }
        engine::testing::runFrames(kWarmUpFrames);
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        int replays = 0;
        for (int frame = 0; frame < kCollectedFrames; ++frame) {
            if (!measured.frame()) continue;
            CALLGRIND_TOGGLE_COLLECT;
            if (!measured.playTheRecord()) return 1;
            ++replays;
            CALLGRIND_TOGGLE_COLLECT;
        }
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(nameOf(scene));
        std::printf("callgrind: %d frames of the %s collected (record sent again %d times)\n", kCollectedFrames,
                    nameOf(scene), replays);
    }
    std::printf("callgrind: the instructions per frame are each dump's total over %d\n", kCollectedFrames);
    return 0;
#else
    std::fprintf(stderr, "built without valgrind's headers: cannot collect by scene\n");
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (RUNNING_ON_VALGRIND) return collectUnderCallgrind();
    return measureByTime(argc, argv);
}
