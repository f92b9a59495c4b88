/*
 * Plays one eleven-draw through the host and checks its report for the order of screens after home
 * and for the stones spent. A single command script drives the run. Its two dumps, both taken on
 * the draw's own screen, supply the balance before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/HostRunner.h"
#include "tests/e2e/SandboxJourney.h"

namespace {

using e2etest::dumpLinesOf;
using e2etest::dumpTextOf;
using e2etest::HostRun;
using e2etest::screensOf;
using Screens = std::vector<std::string>;

constexpr int kJourneySeconds = 240;

// An eleven-draw as a person plays it at scripts/play, against kiv_sandbox, as the returning
// player taken over on a new device: the door tapped once it waits, the animation left to end.
class GachaJourney : public e2etest::SandboxJourney {
protected:
    GachaJourney() : SandboxJourney(kJourneySeconds) {}
};

TEST_F(GachaJourney, AnElevenDrawEndsInTheGridWhoseUnitsOpenAndItCostsTwoHundredFiftyStones) {
    const HostRun run = play(e2etest::takeOverToHome(takeOverUserId, takeOverToken) +
                             "tap gachaMenuItem\nwait GachaMenuLayer 30\n"
                             "tap rareRenzokuGachaButton\nwait GachaRareRenzokuGachaLayer 30\ndump\n"
                             "tap playButton\nwait GachaAnimation 30\nsleep 2\ntap 320 500\n"
                             "wait GachaRenzokuResultLayer 90\ntap unitCell\nwait MonsterInfoLayer 30\n"
                             "back\nwait GachaRenzokuResultLayer 30\n"
                             "tap closeButton\nwait GachaRareRenzokuGachaLayer 30\ndump\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    const Screens shown = screensOf(run.output);
    const auto home = std::find(shown.begin(), shown.end(), "HomeLayer");
    // Without a HomeLayer, home + 1 below would step past the end, so the test stops here.
    ASSERT_NE(home, shown.end()) << run.output;
    EXPECT_EQ(Screens(home + 1, shown.end()),
              (Screens{"GachaMenuLayer", "GachaRareRenzokuGachaLayer", "GachaAnimation", "GachaRenzokuResultLayer",
                       "MonsterInfoLayer", "GachaRenzokuResultLayer", "GachaRareRenzokuGachaLayer"}))
        << run.output;
    const std::vector<std::string> balances = dumpLinesOf(run.output, "currentJewelLabel", "GachaRareRenzokuGachaLayer");
    // A match also proves the screen was reported, so the rfind below finds it; with none,
    // dumpTextOf would return an empty text, on which std::stoi throws.
    ASSERT_FALSE(balances.empty()) << run.output;
    const std::string before = dumpTextOf(run.output, "currentJewelLabel", "GachaRareRenzokuGachaLayer");
    // dumpTextOf reads from the first report of the screen, so the later balance needs the output
    // cut at the last one; uncut, both reads would give the same text and a difference of 0.
    const std::size_t last = run.output.rfind("screen: GachaRareRenzokuGachaLayer\n");
    const std::string after = dumpTextOf(run.output.substr(last), "currentJewelLabel", "GachaRareRenzokuGachaLayer");
    EXPECT_EQ(std::stoi(before) - std::stoi(after), 250) << before << " then " << after;
}

}  // namespace
