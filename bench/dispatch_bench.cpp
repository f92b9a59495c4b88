// Cost of delivering one touch over a large tree in which every node has a touch listener that
// declines it, so that the began visits them all. Every size has the same kind of tree (groups of
// 100 nodes under the scene, the same pattern of z orders) and the same touch, which every
// listener declines. The order of the listeners is made by one touch before the timing, so what
// is timed is a touch on a screen that has not changed since the last one.
//
// Prints the cost per listener for each size, then `ratio dispatch_cost_100k_vs_10k VALUE`: a
// dispatch should cost in proportion to the number of listeners, so the ratio should be about 10.
// The sizes take turns (see bench/support/RatioReport.h); the per-listener costs are the least
// times, the ratio the median turn's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "bench/support/RatioReport.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"

namespace {

constexpr int kNodesPerGroup = 100;
constexpr int kTurns = 7;
constexpr long kSizes[] = {10000, 20000, 50000, 100000};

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

void touch(engine::EventDispatcher* dispatcher) {
    dispatcher->queueTouch(engine::EventDispatcher::TouchPhase::BEGAN, 0, {100, 100});
    dispatcher->dispatchQueuedEvents();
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
    touch(dispatcher);
    calls = 0;
    for (auto _ : state) touch(dispatcher);
    if (calls != nodes * static_cast<int>(state.iterations())) state.SkipWithError("a listener was not reached");
}
BENCHMARK(BM_DispatchBegan)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Arg(kSizes[3])->Unit(benchmark::kMillisecond);

std::string runName(long nodes) { return "BM_DispatchBegan/" + std::to_string(nodes); }

}  // namespace

int main(int argc, char** argv) {
    bench::TimeKeepingReporter reporter;
    bench::runTurns(argc, argv, reporter, kTurns);
    for (const long nodes : kSizes) {
        const auto found = reporter.realTime.find(runName(nodes));
        if (found == reporter.realTime.end()) continue;
        // Kept in milliseconds, the benchmark's unit.
        std::printf("dispatch cost per listener at %ld nodes: %.1f ns\n", nodes,
                    found->second * 1e6 / static_cast<double>(nodes));
    }
    const bool printed = bench::printRatio(
        reporter, bench::Ratio{"dispatch_cost_100k_vs_10k", runName(kSizes[3]), runName(kSizes[0])});
    std::fflush(stdout);
    benchmark::Shutdown();
    return printed ? 0 : 1;
}
