#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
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

constexpr int kJourneySeconds = 180;

// Design points of the cells the journey taps, as the layouts place them (a dump of the screens
// shows the same): the box screen's grid of 50 places, and the deck edit screen's grid of the 14
// units the returning player holds.
constexpr const char* kFirstBoxPlace = "tap 79 918\n";
constexpr const char* kEditCells[] = {"tap 82 756\n", "tap 206 756\n", "tap 330 756\n",
                                      "tap 454 756\n", "tap 578 756\n", "tap 82 632\n"};
// Anywhere on the detail screen but its tabs.
constexpr const char* kOnTheDetail = "tap 320 300\n";

// Run 1 after the take-over: the units menu, the box and a unit's detail, then a deck of six
// within the capacity, saved on the way back to the units menu.
std::string savingADeck() {
    std::string editing = "tap clearButton\n";
    for (const char* cell : kEditCells) editing += cell;
    return std::string("tap monsterMenuItem\nwait MonsterMenuLayer 30\ntap boxLabel\nwait MonsterBoxLayer 30\n") +
           kFirstBoxPlace + "wait MonsterInfoLayer 30\n" + kOnTheDetail + "wait MonsterBoxLayer 30\n" +
           "tap backButton\nwait MonsterMenuLayer 30\ntap deckLabel\nwait MonsterDeckLayer 30\n"
           "tap selectButton\nwait MonsterDeckEditLayer 30\n" + editing +
           "tap okButton\nwait MonsterDeckLayer 30\ntap backButton\nwait MonsterMenuLayer 30\n";
}

void expectTheDeckSaved(const HostRun& first) {
    EXPECT_EQ(first.status, 0) << first.errors;
    const Screens shown = screensOf(first.output);
    const auto home = std::find(shown.begin(), shown.end(), "HomeLayer");
    ASSERT_NE(home, shown.end()) << first.output;
    EXPECT_EQ(Screens(home + 1, shown.end()),
              (Screens{"MonsterMenuLayer", "MonsterBoxLayer", "MonsterInfoLayer", "MonsterBoxLayer",
                       "MonsterMenuLayer", "MonsterDeckLayer", "MonsterDeckEditLayer", "MonsterDeckLayer",
                       "MonsterMenuLayer"}))
        << first.output;
}

// Run 2: logged in again, to the deck screen.
constexpr const char* kLoggedInAgainToTheDecks =
    "tap nextButton\nwait InfoListLayer 60\ntap closeButton\nwait HomeLayer 30\n"
    "tap monsterMenuItem\nwait MonsterMenuLayer 30\ntap deckLabel\nwait MonsterDeckLayer 30\ndump\n";

// The deck screen shows the six saved units and their cost on the current deck's page.
void expectTheSavedDeckShown(const HostRun& second) {
    EXPECT_EQ(second.status, 0) << second.errors;
    const Screens again = screensOf(second.output);
    ASSERT_GE(again.size(), 3u) << second.output;
    EXPECT_EQ(Screens(again.end() - 3, again.end()), (Screens{"HomeLayer", "MonsterMenuLayer", "MonsterDeckLayer"}))
        << second.output;
    const std::vector<std::string> costs = dumpLinesOf(second.output, "costLabel", "MonsterDeckLayer");
    ASSERT_FALSE(costs.empty()) << second.output;
    EXPECT_NE(costs.front().find("text=\"34/45\""), std::string::npos) << costs.front();
    const std::vector<std::string> sixth = dumpLinesOf(second.output, "member5CostLabel", "MonsterDeckLayer");
    ASSERT_FALSE(sixth.empty()) << second.output;
    EXPECT_NE(sixth.front().find("text=\"4\""), std::string::npos) << sixth.front();
}

// Browsing units and decks as a person plays them at scripts/play: kiv_sandbox alone and the host
// run twice over one data directory, as the returning player taken over on a new device.
class UnitDecksJourney : public e2etest::SandboxJourney {
protected:
    UnitDecksJourney() : SandboxJourney(kJourneySeconds) {}
};

TEST_F(UnitDecksJourney, TheBoxADetailAndANewDeckSavedOnTheWayOutThenShownAfterTheNextLogin) {
    expectTheDeckSaved(play(e2etest::takeOverToHome(takeOverUserId, takeOverToken) + savingADeck()));
    expectTheSavedDeckShown(play(kLoggedInAgainToTheDecks));
}

// The same at a plain scripts/play: the host run twice over one data directory against its own
// sandbox, whose world the data directory keeps between the runs.
TEST(UnitDecksOnTheHostsOwnSandbox, ADeckSavedInOneRunIsShownAfterTheLoginOfTheNext) {
    e2etest::TemporaryDirectory directory;
    ASSERT_FALSE(directory.path().empty());
    const sandbox::ServersFile::TakeOver pair = e2etest::OwnSandboxWorld(directory.path()).takeOver();
    const auto play = [&](const std::string& input) {
        return e2etest::runHost(directory.path(), "", input, kJourneySeconds);
    };
    expectTheDeckSaved(play(e2etest::takeOverToHome(pair.userId, pair.token) + savingADeck()));
    expectTheSavedDeckShown(play(kLoggedInAgainToTheDecks));
}

}  // namespace
