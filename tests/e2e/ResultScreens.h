#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/HostWatch.h"
#include "tests/support/DumpedTree.h"
#include "tests/support/HostProcess.h"

// The screens after a battle as a player taps through them at scripts/play, read from a host
// talked to through pipes.
namespace e2etest {

constexpr double kResultScreenSeconds = 30;

// What the way from the battle's end to the fellows met.
struct EarningsWalk {
    bool bonusShown = false;  // the first clear's bonus screen came before the earnings
    int levelUps = 0;
    int detailScreens = 0;  // a new unit's detail screen, opened from the earnings
};

// From the tips after a battle (reached already) to the fellows screen: the bonus screen's next
// button when a first clear shows it, on the earnings the level-up popups' OK, a new unit's
// detail screen closed with the back key and the next button once it shows.
inline void walkToTheFellows(testsupport::HostProcess& host, std::size_t& searchedFrom, EarningsWalk& walk) {
    const auto shows = [](const testsupport::DumpedTree::Node* node) { return node != nullptr && node->shown(); };
    const auto pause = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
    // The tips move on by themselves, to the bonus screen or straight to the earnings.
    ASSERT_TRUE(host.awaitOutput("screen: DungeonEarn", kResultScreenSeconds, searchedFrom)) << host.outputSoFar();
    walk.bonusShown = reachScreen(host, searchedFrom, "DungeonEarnBonusLayer", 1);
    if (walk.bonusShown) {
        ASSERT_TRUE(host.send("tap nextButton"));
    }
    ASSERT_TRUE(reachScreen(host, searchedFrom, "DungeonEarnLayer")) << host.outputSoFar();
    bool leaving = false;
    for (int round = 0; round < 120 && !leaving; ++round) {
        const testsupport::DumpedTree tree = testsupport::DumpedTree::parse(host.dump());
        ASSERT_FALSE(tree.empty());
        const std::vector<std::string> screens = host.screens();
        if (!screens.empty() && screens.back() == "MonsterInfoLayer") {
            ++walk.detailScreens;
            ASSERT_TRUE(host.send("wait MonsterInfoLayer 30"));
            ASSERT_TRUE(host.send("back"));
            ASSERT_TRUE(reachScreen(host, searchedFrom, "DungeonEarnLayer"));
        } else if (shows(tree.find("dungeonLevelUpInfoLayer"))) {
            ++walk.levelUps;
            ASSERT_TRUE(host.send("tap okButton"));
            pause(0.5);
        } else if (shows(tree.find("nextButton"))) {
            ASSERT_TRUE(host.send("tap nextButton"));
            leaving = true;
        } else {
            pause(0.5);
        }
    }
    ASSERT_TRUE(leaving) << host.outputSoFar();
    ASSERT_TRUE(reachScreen(host, searchedFrom, "DungeonFellowsLayer")) << host.outputSoFar();
}

// The names on the fellows screen's rows, in order.
inline std::vector<std::string> fellowNamesOf(const testsupport::DumpedTree& fellowsScreen) {
    std::vector<std::string> names;
    for (const char* row : {"fellow1", "fellow2", "fellow3"}) {
        const testsupport::DumpedTree::Node* fellow = fellowsScreen.find(row);
        const testsupport::DumpedTree::Node* name = fellow != nullptr ? fellow->find("nameLabel") : nullptr;
        if (name != nullptr && fellow->shown()) names.push_back(name->text);
    }
    return names;
}

}  // namespace e2etest
