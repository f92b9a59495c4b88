#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/HostRunner.h"
#include "tests/support/HostProcess.h"

namespace {

using testsupport::HostProcess;

constexpr double kBattleSeconds = 240;
constexpr double kScreenSeconds = 30;

// A battle entered on kiv_host with `battle 1` against the host's own sandbox, talked to through
// pipes as a person at a terminal would: commands in, screen lines and dumps read back, each tap
// placed by what the last dump showed.
class BattleJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(directory.path().empty());
        ASSERT_TRUE(host.started());
    }

    bool reaches(const std::string& screen, double seconds = kScreenSeconds) {
        const bool reached = host.awaitOutput("screen: " + screen + "\n", seconds, searchedFrom);
        if (reached) searchedFrom = host.outputSoFar().find("screen: " + screen + "\n", searchedFrom) + 1;
        return reached;
    }
    // The dump's line of the node with that member (or layout name), "" when it has none.
    static std::string lineOf(const std::string& tree, const std::string& member) {
        std::istringstream lines(tree);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("member=\"" + member + "\"") != std::string::npos ||
                line.find("layoutName=\"" + member + "\"") != std::string::npos) {
                return line;
            }
        }
        return "";
    }
    static bool shows(const std::string& tree, const std::string& member) {
        const std::string line = lineOf(tree, member);
        return !line.empty() && line.find(" hidden") == std::string::npos;
    }
    // The texts of every node with that member, in the dump's order.
    static std::vector<std::string> textsOf(const std::string& tree, const std::string& member) {
        std::vector<std::string> texts;
        std::istringstream lines(tree);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find("text=\"");
            if (line.find("member=\"" + member + "\"") == std::string::npos || at == std::string::npos) continue;
            texts.push_back(line.substr(at + 6, line.rfind('"') - at - 6));
        }
        return texts;
    }
    std::string lastScreen() const {
        const std::vector<std::string> shown = host.screens();
        return shown.empty() ? "" : shown.back();
    }
    // The players' names on the battle screen's panels, once the battle shows them; empty when the
    // battle screen has gone before.
    std::vector<std::string> namesShown(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline && lastScreen() == "BattleLayer") {
            const std::vector<std::string> names = textsOf(host.dump(), "nameLabel");
            if (!names.empty()) return names;
            pause(0.2);
        }
        return {};
    }
    static void pause(double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    // From the earnings to the area selection: the level-up popups' OK, a new unit's detail screen
    // closed with the back key, the next button once it shows, the fellows, their next button.
    void collectTheRewards() {
        ASSERT_TRUE(reaches("DungeonEarnBonusLayer")) << host.outputSoFar();
        ASSERT_TRUE(host.send("tap nextButton"));
        ASSERT_TRUE(reaches("DungeonEarnLayer"));
        bool leaving = false;
        for (int look = 0; look < 120 && !leaving; ++look) {
            const std::string tree = host.dump();
            ASSERT_FALSE(tree.empty());
            if (lastScreen() == "MonsterInfoLayer") {
                ++detailScreens;
                ASSERT_TRUE(host.send("wait MonsterInfoLayer 30"));
                ASSERT_TRUE(host.send("back"));
                ASSERT_TRUE(reaches("DungeonEarnLayer"));
            } else if (shows(tree, "dungeonLevelUpInfoLayer")) {
                ++levelUps;
                ASSERT_TRUE(host.send("tap okButton"));
                pause(0.5);
            } else if (shows(tree, "nextButton")) {
                ASSERT_TRUE(host.send("tap nextButton"));
                leaving = true;
            } else {
                pause(0.5);
            }
        }
        ASSERT_TRUE(leaving) << host.outputSoFar();
        ASSERT_TRUE(reaches("DungeonFellowsLayer"));
        const std::string fellows = host.dump();
        for (const char* row : {"fellow1", "fellow2", "fellow3"}) EXPECT_TRUE(shows(fellows, row)) << row;
        fellowNames = textsOf(fellows, "nameLabel");
        EXPECT_EQ(fellowNames.size(), 3u);
        ASSERT_TRUE(host.send("tap nextButton"));
        ASSERT_TRUE(reaches("DungeonCCB/DungeonAreaSelectLayer")) << testing::PrintToString(host.screens());
    }

    e2etest::TemporaryDirectory directory;
    HostProcess host{e2etest::buildProgram("host", "kiv_host").string(), directory.path()};
    std::size_t searchedFrom = 0;
    std::vector<std::string> fellowNames;
    int levelUps = 0;
    int detailScreens = 0;
};

TEST_F(BattleJourneyTest, ABattleEnteredFromTheHostIsPlayedToTheClearAndItsRewardsCollected) {
    ASSERT_TRUE(host.send("battle 1"));
    ASSERT_TRUE(reaches("BattleLayer", 120)) << host.errorsSoFar();
    ASSERT_TRUE(reaches("DungeonTipsLayer", kBattleSeconds)) << host.outputSoFar();
    collectTheRewards();
    // A new player's first clear of stage 1 raises its level.
    EXPECT_GE(levelUps, 1);
    EXPECT_EQ(host.finish(), 0) << host.errorsSoFar();
}

TEST_F(BattleJourneyTest, ADroppedBattleIsReconnectedFromTheConfirmationAndPlaysOnToTheClear) {
    ASSERT_TRUE(host.send("battle 1"));
    ASSERT_TRUE(reaches("BattleLayer", 120)) << host.errorsSoFar();
    ASSERT_TRUE(host.send("switch battle drop"));
    ASSERT_TRUE(host.send("tap reconnectButton"));
    ASSERT_TRUE(host.awaitError("Receive Event: reconnect", 60)) << host.errorsSoFar();
    EXPECT_NE(host.errorsSoFar().find("switch: the battle drops the connection once"), std::string::npos);
    const std::vector<std::string> namesAfter = namesShown(10);
    ASSERT_TRUE(reaches("DungeonTipsLayer", kBattleSeconds)) << host.outputSoFar() << host.errorsSoFar();
    collectTheRewards();
    // The panels after the reconnection showed the battle's own players (a bot joins later), unless
    // it was cleared first.
    for (const std::string& name : namesAfter) {
        const bool ofTheBattle = name == "Host" || std::find(fellowNames.begin(), fellowNames.end(), name) != fellowNames.end();
        EXPECT_TRUE(ofTheBattle) << name << " among " << testing::PrintToString(fellowNames);
    }
    EXPECT_EQ(host.finish(), 0) << host.errorsSoFar();
}

// A run of its own, with a directory of its own.
TEST(BattleCommandTest, AStageTheServerRefusesOrAMissingStageIsToldAndTheHostGoesOn) {
    e2etest::TemporaryDirectory directory;
    const e2etest::HostRun run = e2etest::runHost(directory.path(), "",
                                                  "switch battle die\nbattle\nbattle 99999\nwait OpeningTitleLayer 30\n", 90);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("kiv_host: switch battle needs a signed-in player"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("kiv_host: battle needs a STAGE id"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("battle: 99999 not entered: status -1"), std::string::npos) << run.errors;
    EXPECT_EQ(e2etest::screensOf(run.output), (std::vector<std::string>{"OpeningTitleLayer"}));
}

}  // namespace
