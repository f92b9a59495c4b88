// Cost of one frame over a large tree in which every node has a timer and a running action.
// Prints the cost per node for each size, then `ratio frame_cost_100k_vs_10k VALUE`, which shows
// how much more a node costs once the tree no longer fits the cache. It has no goal: no screen
// holds 100,000 nodes; the cost per node at 10,000 is the figure to watch.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/ChildMeasure.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"

namespace {

constexpr int kNodesPerGroup = 100;

void buildTree(engine::Scene* scene, int nodes) {
    engine::Node* group = nullptr;
    for (int i = 0; i < nodes; ++i) {
        if (i % kNodesPerGroup == 0) {
            group = engine::Node::create();
            scene->addChild(group, i % 3);
        }
        engine::Node* node = engine::Node::create();
        node->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 1136));
        node->setContentSize(engine::Size(10, 10));
        group->addChild(node, i % 5);
        node->schedule([](float) {}, 0.1f, "tick");
        node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
    }
}

// One tree per process (see main): built on first use, never torn down.
engine::Director* directorWithTree(int nodes) {
    static engine::testing::Harness* harness = nullptr;
    if (harness == nullptr) {
        harness = new engine::testing::Harness();
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::testing::step();
        buildTree(scene, nodes);
        engine::testing::runFrames(2);  // the timers and actions are past their first frame
    }
    return engine::Director::getInstance();
}

void BM_Frame(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    engine::Director* director = directorWithTree(nodes);
    for (auto _ : state) director->mainLoop(1.0f / 60);
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_Frame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Remembers the time per frame of the size that ran.
class FrameCostReporter : public benchmark::ConsoleReporter {
public:
    // Without colour codes, so that nothing stands before the ratio line.
    FrameCostReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations == 0 || run.run_type != Run::RT_Iteration) continue;
            secondsPerFrame = run.GetAdjustedRealTime() / 1e3;  // reported in ms
        }
    }
    double secondsPerFrame = 0;
};

// Runs one size in a child process, which exits without tearing its tree down, and returns
// its seconds per frame (0 on failure).
double measureInChild(int nodes, int argc, char** argv) {
    return bench::measureInChild([&] {
        std::string filter = "--benchmark_filter=BM_Frame/" + std::to_string(nodes) + "$";
        std::vector<char*> args(argv, argv + argc);
        args.push_back(filter.data());
        int count = static_cast<int>(args.size());
        args.push_back(nullptr);
        benchmark::Initialize(&count, args.data());
        FrameCostReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        return reporter.secondsPerFrame;
    });
}

}  // namespace

int main(int argc, char** argv) {
    // Each size runs in its own process: the tree is built once there and never destroyed, so
    // what is measured is the frame alone. The sizes take turns, and each keeps its best round,
    // so that a burst of load on the machine weighs on neither size alone.
    constexpr int kRounds = 5;
    constexpr int kSizes[] = {10000, 100000};
    double best[2] = {0, 0};
    for (int round = 1; round <= kRounds; ++round) {
        for (int size = 0; size < 2; ++size) {
            const double seconds = measureInChild(kSizes[size], argc, argv);
            if (seconds <= 0) {
                std::fprintf(stderr, "a measurement failed\n");
                return 1;
            }
            std::printf("round %d: %.1f ns per node at %d nodes\n", round, seconds * 1e9 / kSizes[size], kSizes[size]);
            if (best[size] == 0 || seconds < best[size]) best[size] = seconds;
        }
    }
    for (int size = 0; size < 2; ++size) {
        std::printf("frame cost per node at %d nodes: %.1f ns (best of %d)\n", kSizes[size], best[size] * 1e9 / kSizes[size], kRounds);
    }
    std::printf("ratio frame_cost_100k_vs_10k %.2f\n", best[1] / best[0]);
    return 0;
}
