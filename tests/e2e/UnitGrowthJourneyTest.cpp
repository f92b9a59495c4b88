#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "sandbox/ServersFile.h"
#include "tests/e2e/HostRunner.h"
#include "tests/e2e/OwnSandboxWorld.h"
#include "tests/e2e/SandboxJourney.h"
#include "tests/support/SandboxProcess.h"

namespace {

using e2etest::dumpLinesOf;
using e2etest::HostRun;
using e2etest::screensOf;
using Screens = std::vector<std::string>;

constexpr int kJourneySeconds = 240;

// Design points of the cells the journey taps, as a dump of the screens places them (the grids in
// acquisition order): the first-form Ember at box position 7 in the base picker, the growth
// stones at 5, 6, 8, 9 and 10 in the five-at-once picker, the grown Ember (at 5 once the stones
// before it have gone) in the box, and the Ripple at 6 in the sale screen.
constexpr const char* kEmberInThePicker = "tap 324 786\n";
constexpr const char* kGrowthStones[] = {"tap 76 786\n", "tap 200 786\n", "tap 448 786\n", "tap 572 786\n",
                                         "tap 76 662\n"};
constexpr const char* kGrownEmberInTheBox = "tap 76 796\n";
constexpr const char* kRippleOnSale = "tap 195 636\n";
// Anywhere on the detail screen but its tabs; on the result animation, a place that the power-up
// screen it returns to leaves free.
constexpr const char* kOnTheDetail = "tap 320 300\n";
constexpr const char* kThroughTheAnimation = "tap 600 1000\n";
constexpr int kAnimationTaps = 240;
// A label of the sale screen, tapped until the fresh screen has come.
constexpr const char* kSaleLabel = "tap disposalNumberLabel\n";
constexpr int kSaleLabelTaps = 90;
constexpr int kRippleSaleGold = 200;  // base price 200 at level 1

// The text of the first dump line after the screen's report that names the member.
std::string textOf(const std::string& output, const std::string& member, const std::string& screen) {
    const std::vector<std::string> lines = dumpLinesOf(output, member, screen);
    if (lines.empty()) return "";
    const std::size_t start = lines.front().find("text=\"");
    if (start == std::string::npos) return "";
    const std::size_t end = lines.front().find('"', start + 6);
    return lines.front().substr(start + 6, end - start - 6);
}

// The part of the output from the n-th report of the screen on (counted from 1).
std::string fromReport(const std::string& output, const std::string& screen, int n) {
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = output.find("screen: " + screen + "\n", i == 0 ? 0 : at + 1);
        if (at == std::string::npos) return "";
    }
    return output.substr(at);
}

std::string repeated(const char* line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// Growing and selling units as a person plays them at scripts/play, against kiv_sandbox, as the
// returning player taken over on a new device.
class UnitGrowthJourney : public e2etest::SandboxJourney {
protected:
    UnitGrowthJourney() : SandboxJourney(kJourneySeconds) {}
};

TEST_F(UnitGrowthJourney, FiveStonesPowerUpAnEmberThatTheBoxShowsGrownAndARippleIsSold) {
    std::string stones;
    for (const char* stone : kGrowthStones) stones += stone;
    const HostRun run = play(
        e2etest::takeOverToHome(takeOverUserId, takeOverToken) + "dump\n" +
        "tap monsterMenuItem\nwait MonsterMenuLayer 30\ntap powerUpLabel\nwait MonsterPowerUpBaseLayer 30\n" +
        kEmberInThePicker + "tap okButton\nwait MonsterPowerUpLayer 30\n" +
        "tap multipleMaterialButton\nwait MonsterPowerUpMultiMaterialLayer 30\n" + stones + "dump\n" +
        "tap okButton\nwait MonsterPowerUpLayer 30\ndump\ntap decideButton\nwait MonsterPowerUpAnimationLayer 30\n" +
        kThroughTheAnimation + "tap expBarLayer\n" + repeated(kThroughTheAnimation, kAnimationTaps) +
        "wait MonsterPowerUpLayer 30\ndump\n" +
        "tap backButton\nwait MonsterPowerUpBaseLayer 30\ntap backButton\nwait MonsterMenuLayer 30\n"
        "tap boxLabel\nwait MonsterBoxLayer 30\n" + kGrownEmberInTheBox + "wait MonsterInfoLayer 30\ndump\n" +
        kOnTheDetail + "wait MonsterBoxLayer 30\ntap backButton\nwait MonsterMenuLayer 30\n"
        "tap evolutionLabel\nwait MonsterEvolutionSelectLayer 30\ntap backButton\nwait MonsterMenuLayer 30\n"
        "tap disposalLabel\nwait MonsterDisposalLayer 30\n" + kRippleOnSale + "tap okButton\ntap okButton\n" +
        "tap button\n" + repeated(kSaleLabel, kSaleLabelTaps) + "dump\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    const Screens shown = screensOf(run.output);
    const auto home = std::find(shown.begin(), shown.end(), "HomeLayer");
    ASSERT_NE(home, shown.end()) << run.output;
    EXPECT_EQ(Screens(home + 1, shown.end()),
              (Screens{"MonsterMenuLayer", "MonsterPowerUpBaseLayer", "MonsterPowerUpLayer",
                       "MonsterPowerUpMultiMaterialLayer", "MonsterPowerUpLayer", "MonsterPowerUpAnimationLayer",
                       "MonsterPowerUpLayer", "MonsterPowerUpBaseLayer", "MonsterMenuLayer", "MonsterBoxLayer",
                       "MonsterInfoLayer", "MonsterBoxLayer", "MonsterMenuLayer", "MonsterEvolutionSelectLayer",
                       "MonsterMenuLayer", "MonsterDisposalLayer", "MonsterDisposalLayer"}))
        << run.output;

    EXPECT_EQ(textOf(run.output, "powerupNumberLabel", "MonsterPowerUpMultiMaterialLayer"), "5/5");
    const std::string chosen = fromReport(run.output, "MonsterPowerUpLayer", 2);
    const std::string price = textOf(chosen, "requiredCoinLabel", "MonsterPowerUpLayer");
    EXPECT_EQ(price, "1500");  // level 1 x 100 x 5 + 1000
    // Back on the power-up screen the grown Ember is far below its highest level, and its detail
    // shows the new level.
    const std::string grown = fromReport(run.output, "MonsterPowerUpLayer", 3);
    EXPECT_EQ(textOf(grown, "maxLvLabel", "MonsterPowerUpLayer"), "(最大Lv.40)");
    const int level = std::atoi(textOf(grown, "newLvLabel", "MonsterPowerUpLayer").c_str());
    EXPECT_GT(level, 1);
    EXPECT_LE(level, 30);
    EXPECT_EQ(textOf(run.output, "lvLabel", "MonsterInfoLayer"), std::to_string(level));

    // The gold: the start less the price plus the sale's.
    const int start = std::atoi(textOf(run.output, "coinLabel", "HomeLayer").c_str());
    ASSERT_GT(start, 0) << run.output;
    const std::string sold = fromReport(run.output, "MonsterDisposalLayer", 2);
    EXPECT_EQ(textOf(sold, "coinLabel", "MonsterDisposalLayer"), std::to_string(start - 1500 + kRippleSaleGold))
        << sold;
    EXPECT_EQ(textOf(sold, "monsterNumLabel", "MonsterDisposalLayer"), "11");
}

// A sale on the host's own sandbox, the host killed (SIGKILL) in the middle of it and started
// again on the same data directory: the gold and the box the client shows after the next login
// are what the sandbox's world file holds, and the sale is in the file whole or not at all. Killed
// with the sale's answer held back on the way, or just after the client has shown it, when the
// world file must hold the sale as shown.
TEST(UnitSaleKilledOnTheHostsOwnSandbox, TheNextRunShowsTheGoldAndTheBoxTheWorldFileHolds) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBoxBefore = 17;
    constexpr double kSecondsForTheSaleToArrive = 2;
    struct Case {
        const char* what;
        const char* beforeTheSale;
        const char* afterTheConfirmation;
        int disposalReportsBeforeTheKill;
    };
    const std::vector<Case> cases = {
        {"its answer on the way", "switch /dispose slow 120\n", "", 1},
        {"its answer shown", "", "tap button\n", 2},
    };
    const std::string logInAgainToTheSale =
        "tap nextButton\nwait InfoListLayer 60\ntap closeButton\nwait HomeLayer 30\ntap monsterMenuItem\n"
        "wait MonsterMenuLayer 30\ntap disposalLabel\nwait MonsterDisposalLayer 30\ndump\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e2etest::TemporaryDirectory directory;
        ASSERT_FALSE(directory.path().empty());
        const e2etest::OwnSandboxWorld world(directory.path());
        const sandbox::ServersFile::TakeOver pair = world.takeOver();
        const std::string sale = std::string(c.beforeTheSale) + e2etest::takeOverToHome(pair.userId, pair.token) +
                                 "dump\ntap monsterMenuItem\nwait MonsterMenuLayer 30\ntap disposalLabel\n"
                                 "wait MonsterDisposalLayer 30\n" + kRippleOnSale + "tap okButton\ntap okButton\n" +
                                 c.afterTheConfirmation +
                                 (c.disposalReportsBeforeTheKill > 1 ? repeated(kSaleLabel, kSaleLabelTaps) : "") +
                                 "dump\nwait NeverShown 600\n";
        // Killed a while after the dump that follows the confirmation (the sale has long reached the
        // sandbox by then), or, once the sale is answered, at that dump.
        std::optional<Clock::time_point> dumped;
        const e2etest::HostRun first = e2etest::runHostUntilKilled(
            directory.path(), sale,
            [&](const std::string& output) {
                const std::string last = fromReport(output, "MonsterDisposalLayer", c.disposalReportsBeforeTheKill);
                if (dumpLinesOf(last, "monsterNumLabel", "MonsterDisposalLayer").empty()) return false;
                if (c.disposalReportsBeforeTheKill > 1) return true;
                if (!dumped) dumped = Clock::now();
                return Clock::now() - *dumped > std::chrono::duration<double>(kSecondsForTheSaleToArrive);
            },
            kJourneySeconds);
        ASSERT_TRUE(first.killed) << first.output << first.errors;
        const int start = std::atoi(textOf(first.output, "coinLabel", "HomeLayer").c_str());
        ASSERT_GT(start, 0) << first.output;
        const std::optional<sandbox::PlayerRecord> killed = world.player(pair.userId);
        ASSERT_TRUE(killed.has_value());
        const int box = static_cast<int>(killed->units.size());
        EXPECT_TRUE((box == kBoxBefore && killed->coin == start) || (box == kBoxBefore - 1 && killed->coin > start))
            << box << " units, " << killed->coin << " gold from " << start;
        if (c.disposalReportsBeforeTheKill > 1) {
            EXPECT_EQ(box, kBoxBefore - 1);
            const std::string shown = fromReport(first.output, "MonsterDisposalLayer", 2);
            EXPECT_EQ(textOf(shown, "coinLabel", "MonsterDisposalLayer"), std::to_string(killed->coin)) << shown;
            EXPECT_EQ(textOf(shown, "monsterNumLabel", "MonsterDisposalLayer"), std::to_string(box)) << shown;
        }

        const e2etest::HostRun second = e2etest::runHost(directory.path(), "", logInAgainToTheSale, kJourneySeconds);
        EXPECT_EQ(second.status, 0) << second.errors;
        const std::optional<sandbox::PlayerRecord> kept = world.player(pair.userId);
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->coin, killed->coin);
        EXPECT_EQ(kept->units.size(), killed->units.size());
        EXPECT_EQ(textOf(second.output, "coinLabel", "MonsterDisposalLayer"), std::to_string(kept->coin))
            << second.output;
        EXPECT_EQ(textOf(second.output, "monsterNumLabel", "MonsterDisposalLayer"), std::to_string(kept->units.size()))
            << second.output;
    }
}

}  // namespace
