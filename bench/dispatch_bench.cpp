// Cost of delivering one touch over a large tree in which every node has a touch listener that
// declines it, so that the began visits them all. Prints the cost per listener for each size,
// then `ratio dispatch_cost_100k_vs_10k VALUE`: a dispatch should cost in proportion to the
// number of listeners, so the ratio should be about 10.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"

namespace {

constexpr int kNodesPerGroup = 100;

void buildTree(engine::Scene* scene, int nodes, int& calls) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::Node* group = nullptr;
    for (int i = 0; i < nodes; ++i) {
        if (i % kNodesPerGroup == 0) {
            group = engine::Node::create();
            scene->addChild(group, i % 3 - 1);
        }
        engine::Node* node = engine::Node::create();
        group->addChild(node, i % 5 - 2);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&calls](engine::Touch*, engine::Event*) {
            ++calls;
            return false;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    }
}

void BM_DispatchBegan(benchmark::State& state) {
    engine::testing::Harness harness;
    const int nodes = static_cast<int>(state.range(0));
    engine::Scene* scene = engine::Scene::create();
    auto* director = engine::Director::getInstance();
    director->runWithScene(scene);
    engine::testing::step();
    int calls = 0;
    buildTree(scene, nodes, calls);
    engine::testing::step();

    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    for (auto _ : state) {
        dispatcher->queueTouch(engine::EventDispatcher::TouchPhase::BEGAN, 0, {100, 100});
        dispatcher->dispatchQueuedEvents();
    }
    if (calls != nodes * static_cast<int>(state.iterations())) state.SkipWithError("a listener was not reached");
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_DispatchBegan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Remembers the time per dispatch of each size.
class DispatchCostReporter : public benchmark::ConsoleReporter {
public:
    // Without colour codes, so that nothing stands before the ratio line.
    DispatchCostReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations == 0 || run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const auto nodes = static_cast<long>(run.counters.at("nodes").value);
            secondsPerDispatch[nodes] = run.GetAdjustedRealTime() / 1e3;  // reported in ms
        }
    }
    std::map<long, double> secondsPerDispatch;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    DispatchCostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout.flush();
    for (const auto& [nodes, seconds] : reporter.secondsPerDispatch) {
        std::printf("dispatch cost per listener at %ld nodes: %.1f ns\n", nodes,
                    seconds * 1e9 / static_cast<double>(nodes));
    }
    const auto small = reporter.secondsPerDispatch.find(10000);
    const auto large = reporter.secondsPerDispatch.find(100000);
    if (small != reporter.secondsPerDispatch.end() && large != reporter.secondsPerDispatch.end() && small->second > 0) {
        std::printf("ratio dispatch_cost_100k_vs_10k %.2f\n", large->second / small->second);
    }
    benchmark::Shutdown();
    return 0;
}
