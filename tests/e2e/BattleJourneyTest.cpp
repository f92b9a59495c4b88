#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/HostRunner.h"
#include "tests/e2e/HostWatch.h"
#include "tests/e2e/ResultScreens.h"
#include "tests/support/DumpedTree.h"
#include "tests/support/HostProcess.h"

namespace {

using testsupport::DumpedTree;
using testsupport::HostProcess;
using Clock = std::chrono::steady_clock;

constexpr double kBattleSeconds = 240;
constexpr double kScreenSeconds = 30;
// The client logs what it sends by name; the host's own sandbox logs what its battle server took.
constexpr const char* kChoiceSent = "body:select_kiv,";
constexpr const char* kSkipSent = "body:skip,";
constexpr const char* kTargetTaken = "targets enemy ";
constexpr const char* kChoiceEcho = "Receive Event: choose";
constexpr const char* kHandOpens = "BattlePlayerLayer::showPlayerSelectAnimation";
constexpr const char* kReadyForTheDeal = "ready for distribute";
// The enemy nodes of the four formations: "enemy_" + the wave's size + the slot from 1.
constexpr const char* kEnemyMembers[] = {"enemy_11", "enemy_21", "enemy_22", "enemy_31", "enemy_32",
                                         "enemy_33", "enemy_41", "enemy_42", "enemy_43", "enemy_44"};

// What the battle screen shows of the battle between turns: the wave counters, the drop counter
// and the names on the panels that show.
struct BattleSummary {
    std::vector<std::string> waves;
    std::vector<std::string> drops;
    std::vector<std::string> names;
    bool operator==(const BattleSummary&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BattleSummary& summary) {
    return out << "waves " << testing::PrintToString(summary.waves) << ", drops " << testing::PrintToString(summary.drops)
               << ", names " << testing::PrintToString(summary.names);
}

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
        return e2etest::reachScreen(host, searchedFrom, screen, seconds);
    }
    std::string lastScreen() const {
        const std::vector<std::string> shown = host.screens();
        return shown.empty() ? "" : shown.back();
    }
    DumpedTree look() { return DumpedTree::parse(host.dump()); }
    static void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
    std::size_t logged(const std::string& line) const { return e2etest::occurrences(host.errorsSoFar(), line); }
    bool lookUntil(const std::function<bool(const DumpedTree&)>& condition, double seconds) {
        return e2etest::lookUntil(host, condition, seconds);
    }

    static const DumpedTree::Node* localPanel(const DumpedTree& tree) { return tree.find("playerLayer"); }
    static bool shows(const DumpedTree::Node* node) { return node != nullptr && node->shown(); }
    static bool chosenFrameShows(const DumpedTree& tree, const std::string& hand) {
        const DumpedTree::Node* panel = localPanel(tree);
        const DumpedTree::Node* icon = panel != nullptr ? panel->find(hand) : nullptr;
        return icon != nullptr && shows(icon->find("selectedSprite"));
    }
    // The enemies that show and stand (their picture shows), in wave order.
    static std::vector<const DumpedTree::Node*> livingEnemies(const DumpedTree& tree) {
        std::vector<const DumpedTree::Node*> living;
        for (const char* member : kEnemyMembers) {
            const DumpedTree::Node* enemy = tree.find(member);
            if (shows(enemy) && shows(enemy->find("tempMons"))) living.push_back(enemy);
        }
        return living;
    }
    static bool sightShowsOn(const DumpedTree::Node* enemy) {
        const DumpedTree::Node* mark = enemy != nullptr ? enemy->find("targetMark") : nullptr;
        if (!shows(mark)) return false;
        for (const auto& sight : mark->children) {
            if (!sight->hidden) return true;
        }
        return false;
    }
    static BattleSummary summaryOf(const DumpedTree& tree) {
        BattleSummary summary;
        for (const DumpedTree::Node* label : tree.findAll("battleCount")) summary.waves.push_back(label->text);
        for (const DumpedTree::Node* label : tree.findAll("capsuleLabel")) summary.drops.push_back(label->text);
        for (const DumpedTree::Node* label : tree.findAll("nameLabel")) {
            if (label->shown()) summary.names.push_back(label->text);
        }
        return summary;
    }

    // Waits until the hand of that turn (from 1) takes touches; false when the battle screen went first.
    bool awaitTheDeal(int turn, double seconds = 60) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < deadline && lastScreen() == "BattleLayer") {
            if (logged(kHandOpens) >= static_cast<std::size_t>(turn)) return true;
            host.awaitOutput("screen: ", 0.2, searchedFrom);
        }
        return false;
    }

    // A hand icon tapped, its chosen frame after the server's echo; a living enemy tapped, and the
    // local sight on it; the skip button.
    void playTurn(int turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const std::string hand = "hand" + std::to_string(turn % 3 + 1);
        const std::size_t choices = logged(kChoiceSent);
        for (int attempt = 0; attempt < 5 && logged(kChoiceSent) == choices; ++attempt) {
            ASSERT_TRUE(host.send("tap " + hand));
            pause(0.4);
        }
        ASSERT_GT(logged(kChoiceSent), choices) << "no choice went out";
        EXPECT_TRUE(lookUntil([&](const DumpedTree& tree) { return chosenFrameShows(tree, hand); }, 5)) << hand;
        const std::string log = host.errorsSoFar();
        EXPECT_NE(log.find(kChoiceEcho, log.rfind(kChoiceSent)), std::string::npos) << "the frame came before the echo";

        const DumpedTree tree = look();
        const std::vector<const DumpedTree::Node*> enemies = livingEnemies(tree);
        ASSERT_FALSE(enemies.empty());
        // A new target where there is one. An enemy's index in its wave is its member's last digit less one.
        const auto indexOf = [](const DumpedTree::Node* node) { return node->member.back() - '1'; };
        const DumpedTree::Node* enemy = enemies.front();
        for (const DumpedTree::Node* other : enemies) {
            if (indexOf(other) != lastTarget) {
                enemy = other;
                break;
            }
        }
        const int index = indexOf(enemy);
        const std::string targetSent = std::string(kTargetTaken) + std::to_string(index);
        const std::size_t targets = logged(targetSent);
        ASSERT_TRUE(host.send("tap " + enemy->member));
        ASSERT_TRUE(lookUntil([&](const DumpedTree&) { return logged(targetSent) > targets; }, 5)) << enemy->member;
        // A second tap on the target the server already holds takes the sight away; a large enemy
        // (its large bar shows) never shows one.
        const bool sightExpected = index != lastTarget && !shows(enemy->find("enemyInfoBarL"));
        EXPECT_EQ(sightShowsOn(look().find(enemy->member)), sightExpected) << enemy->member;
        lastTarget = index;

        const std::size_t skips = logged(kSkipSent);
        ASSERT_TRUE(host.send("tap skipButton"));
        ASSERT_TRUE(lookUntil([&](const DumpedTree&) { return logged(kSkipSent) > skips; }, 5));
        ++turnsPlayed;
    }

    // From the battle's end to the area selection: the result screens to the fellows, their next button.
    void collectTheRewards() {
        e2etest::EarningsWalk walk;
        e2etest::walkToTheFellows(host, searchedFrom, walk);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(walk.bonusShown) << "a first clear's bonus screen";
        levelUps = walk.levelUps;
        detailScreens = walk.detailScreens;
        const DumpedTree fellows = look();
        for (const char* row : {"fellow1", "fellow2", "fellow3"}) EXPECT_TRUE(shows(fellows.find(row))) << row;
        fellowNames = e2etest::fellowNamesOf(fellows);
        EXPECT_EQ(fellowNames.size(), 3u);
        ASSERT_TRUE(host.send("tap nextButton"));
        ASSERT_TRUE(reaches("DungeonAreaSelectLayer")) << testing::PrintToString(host.screens());
    }

    // `battle 1` walks the screens from home to the stage entry and through its button.
    void enterTheFirstStage() {
        ASSERT_TRUE(host.send("battle 1"));
        for (const char* screen : {"HomeLayer", "DungeonMenuLayer", "DungeonAreaSelectLayer", "DungeonStageSelectLayer",
                                   "DungeonEntryLayer"}) {
            ASSERT_TRUE(reaches(screen, 120)) << screen << "\n" << host.errorsSoFar();
        }
        ASSERT_TRUE(reaches("BattleLayer", 60)) << host.errorsSoFar();
    }

    e2etest::TemporaryDirectory directory;
    HostProcess host{e2etest::buildProgram("host", "kiv_host").string(), directory.path()};
    std::size_t searchedFrom = 0;
    std::vector<std::string> fellowNames;
    int lastTarget = -1;  // the enemy index the server holds for the player
    int turnsPlayed = 0;
    int levelUps = 0;
    int detailScreens = 0;
};

TEST_F(BattleJourneyTest, ABattleEnteredFromTheHostIsPlayedToTheClearAndItsRewardsCollected) {
    enterTheFirstStage();
    if (HasFatalFailure()) return;
    const auto deadline = Clock::now() + std::chrono::duration<double>(kBattleSeconds);
    for (int turn = 1; Clock::now() < deadline && awaitTheDeal(turn); ++turn) {
        playTurn(turn);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(reaches("DungeonTipsLayer", kScreenSeconds)) << host.outputSoFar();
    // Every turn the server dealt was played here: one deal follows each "ready" for it.
    EXPECT_GE(turnsPlayed, 2);
    EXPECT_EQ(static_cast<std::size_t>(turnsPlayed), logged(kReadyForTheDeal));
    collectTheRewards();
    // A new player's first clear of stage 1 raises its level.
    EXPECT_GE(levelUps, 1);
    EXPECT_EQ(host.finish(), 0) << host.errorsSoFar();
}

TEST_F(BattleJourneyTest, ADroppedBattleIsReconnectedFromTheConfirmationAndPlaysOnToTheClear) {
    enterTheFirstStage();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(awaitTheDeal(2));
    const BattleSummary before = summaryOf(look());
    ASSERT_FALSE(before.names.empty());

    ASSERT_TRUE(host.send("switch battle drop"));
    ASSERT_TRUE(lookUntil([](const DumpedTree& tree) { return shows(tree.find("reconnectButton")); }, 30));
    ASSERT_TRUE(host.send("tap reconnectButton"));
    ASSERT_TRUE(host.awaitError("Receive Event: reconnect", 60)) << host.errorsSoFar();
    EXPECT_NE(host.errorsSoFar().find("switch: the battle drops the connection once"), std::string::npos);
    EXPECT_EQ(summaryOf(look()), before);

    ASSERT_TRUE(reaches("DungeonTipsLayer", kBattleSeconds)) << host.outputSoFar() << host.errorsSoFar();
    collectTheRewards();
    EXPECT_EQ(host.finish(), 0) << host.errorsSoFar();
}

// A run of its own, with a directory of its own: the walk to a stage that no list holds reaches
// the special areas and gives up there.
TEST(BattleCommandTest, AStageNoListHoldsOrAMissingStageIsToldAndAnUnreachableOneEndsTheRun) {
    e2etest::TemporaryDirectory directory;
    const e2etest::HostRun run = e2etest::runHost(directory.path(), "",
                                                  "switch battle die\nbattle\nstage\nbattle 99999\nwait OpeningTitleLayer 30\n", 120);
    EXPECT_EQ(run.status, 3) << run.errors;
    EXPECT_NE(run.errors.find("kiv_host: switch battle needs a signed-in player"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("kiv_host: battle needs a STAGE id"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("kiv_host: stage needs a STAGE id"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("stage: 99999 not reachable"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("wait: OpeningTitleLayer"), std::string::npos) << "nothing runs after the walk gave up";
    EXPECT_EQ(e2etest::screensOf(run.output),
              (std::vector<std::string>{"OpeningTitleLayer", "HomeLayer", "DungeonMenuLayer", "DungeonAreaSelectLayer",
                                        "DungeonSpecialAreaSelectLayer"}));
}

}  // namespace
