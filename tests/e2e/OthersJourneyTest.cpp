#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/HostRunner.h"
#include "tests/e2e/SandboxJourney.h"

namespace {

using e2etest::HostRun;
using e2etest::screensOf;
using Screens = std::vector<std::string>;

constexpr int kJourneySeconds = 240;
constexpr const char* kNewName = "Rinka";

// The text of the member's dump line after the last report of the screen.
std::string lastTextOf(const std::string& output, const std::string& member, const std::string& screen) {
    const std::size_t last = output.rfind("screen: " + screen + "\n");
    return last == std::string::npos ? "" : e2etest::dumpTextOf(output.substr(last), member, screen);
}

// The others menu as a person plays it at scripts/play, against kiv_sandbox, as the returning
// player taken over on a new device: the shop's refill and box expansion, a new name, and two
// notification switches turned; a second run on the same data signs in and finds them kept.
class OthersJourney : public e2etest::SandboxJourney {
protected:
    OthersJourney() : SandboxJourney(kJourneySeconds) {}
};

TEST_F(OthersJourney, ShopNameAndOptionsChangesAreKeptForTheNextSignIn) {
    const HostRun first = play(e2etest::takeOverToHome(takeOverUserId, takeOverToken) +
                               "tap othersMenuItem\nwait OthersMenuLayer 30\n"
                               "tap shopButton\nwait ShopMenuLayer 30\n"
                               "tap staminaRecoverButton\nwait ShopStaminaRecoverLayer 30\n"
                               "tap recoverButton\nexpect スタミナが全回復しました。\ntap resultOkButton\n"
                               "wait ShopMenuLayer 30\n"
                               "tap expandMonsterBoxButton\nwait ShopExpandMonsterBoxLayer 30\n"
                               "tap actionButton\ntap resultOkButton\nwait ShopMenuLayer 30\n"
                               "tap backButton\nwait OthersMenuLayer 30\n"
                               "tap updateNameButton\nwait UpdateNameLayer 30\n"
                               "type editBack " + std::string(kNewName) + "\ntap okButton\n"
                               "expect " + kNewName + "\ntap button\nwait OthersMenuLayer 30\n"
                               "tap optionsButton\nwait OptionLayer 30\n"
                               "tap chatSwitch\ntap systemSwitch\ndump\n"
                               "tap backButton\nwait OthersMenuLayer 30\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    const Screens shown = screensOf(first.output);
    const auto home = std::find(shown.begin(), shown.end(), "HomeLayer");
    ASSERT_NE(home, shown.end()) << first.output;
    EXPECT_EQ(Screens(home + 1, shown.end()),
              (Screens{"OthersMenuLayer", "ShopMenuLayer", "ShopStaminaRecoverLayer", "ShopMenuLayer",
                       "ShopExpandMonsterBoxLayer", "ShopMenuLayer", "OthersMenuLayer", "UpdateNameLayer",
                       "OthersMenuLayer", "OptionLayer", "OthersMenuLayer"}))
        << first.output;
    EXPECT_EQ(lastTextOf(first.output, "chatSwitch", "OptionLayer"), "off") << first.output;
    EXPECT_EQ(lastTextOf(first.output, "systemSwitch", "OptionLayer"), "on") << first.output;

    const HostRun second = play("home\ndump\ntap othersMenuItem\nwait OthersMenuLayer 30\n"
                                "tap optionsButton\nwait OptionLayer 30\nsleep 1\ndump\n");
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(lastTextOf(second.output, "userNameLabel", "HomeLayer"), kNewName) << second.output;
    EXPECT_EQ(lastTextOf(second.output, "chatSwitch", "OptionLayer"), "off") << second.output;
    EXPECT_EQ(lastTextOf(second.output, "systemSwitch", "OptionLayer"), "on") << second.output;
}

// The night mode's start time chosen in the native time picker, which the host answers.
TEST_F(OthersJourney, TheTimePickerOfTheNightModeIsAnsweredByTheHost) {
    const HostRun run = play(e2etest::takeOverToHome(takeOverUserId, takeOverToken) +
                             "tap othersMenuItem\nwait OthersMenuLayer 30\n"
                             "tap optionsButton\nwait OptionLayer 30\n"
                             "tap nightmodeSwitch\ntap startTimeButton\ntime 22 30\nexpect 22:30\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("shown: 22:30\n"), std::string::npos) << run.output;
}

}  // namespace
