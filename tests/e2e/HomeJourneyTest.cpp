#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "sandbox/ServersFile.h"
#include "tests/e2e/HostRunner.h"
#include "tests/e2e/SandboxJourney.h"
#include "tests/support/SandboxProcess.h"

namespace {

using e2etest::HostRun;
using e2etest::screensOf;
using Screens = std::vector<std::string>;

constexpr int kJourneySeconds = 150;

// Home as a person plays it at scripts/play: kiv_sandbox alone, and the host run three times over
// one data directory against the servers it names, as the returning player taken over on a new
// device.
class HomeJourneyTest : public e2etest::SandboxJourney {
protected:
    HomeJourneyTest() : SandboxJourney(kJourneySeconds) {}
};

TEST_F(HomeJourneyTest, TheBonusesLeadHomeWhoseNoticesBannersAndMenuLeadOnAndANewLoginIsAskedFromTheMenu) {
    // Run 1: the take-over, the day's campaign and daily bonus; the name entry's tutorial controller
    // sends the daily bonus to the regular home, then goes.
    const HostRun first = play(e2etest::takeOverToHome(takeOverUserId, takeOverToken));
    EXPECT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(screensOf(first.output),
              (Screens{"OpeningTitleLayer", "VersionCheckLayer", "AssetDownloadLayer", "TutorialInputNameLayer",
                       "AccountTransferLayer", "LoginLayer", "SpecialLoginBonusLayer", "LoginBonusLayer",
                       "HomeLayer"}))
        << first.output;

    // Run 2: the day's second login opens the notices on the way home; from home the notices, a
    // notice and back, the menu's home entry, the event banner and its home button, the gacha.
    const HostRun second = play("tap nextButton\nwait InfoListLayer 60\ntap closeButton\nwait HomeLayer 30\n"
                                "tap infoButton\nwait InfoListLayer 30\ntap detailButton\nwait InfoDetailLayer 30\n"
                                "back\nwait InfoListLayer 30\ntap friendMenuItem\nwait HomeLayer 30\n"
                                "tap bannerScrollView\nwait EventDescriptionLayer 30\ntap homeButton\n"
                                "wait HomeLayer 30\ntap gachaMenuItem\nwait GachaMenuLayer 30\n");
    EXPECT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(screensOf(second.output),
              (Screens{"OpeningTitleLayer", "VersionCheckLayer", "LoginLayer", "InfoListLayer", "HomeLayer",
                       "InfoListLayer", "InfoDetailLayer", "InfoListLayer", "HomeLayer", "EventDescriptionLayer",
                       "HomeLayer", "GachaMenuLayer"}))
        << second.output;

    // Run 3: home's badge answer asks for a new login, so the menu's adventure entry leads to the
    // re-login, whose OK logs in again and shows the daily bonus. The notices are opened and closed
    // once on the way, so that the first home's badge answer has surely come in.
    ASSERT_TRUE(program.sendCommands("switch /user/badge needs_login\n"));
    ASSERT_TRUE(program.awaitError("switch: /user/badge answers normally and asks for a new login\n"))
        << program.errorsSoFar();
    const HostRun third = play("tap nextButton\nwait InfoListLayer 60\ntap closeButton\nwait HomeLayer 30\n"
                               "tap infoButton\nwait InfoListLayer 30\ntap closeButton\nwait HomeLayer 30\n"
                               "tap dungeonMenuItem\nwait ReloginLayer 30\ntap okButton\nwait LoginBonusLayer 60\n");
    EXPECT_EQ(third.status, 0) << third.errors;
    EXPECT_EQ(screensOf(third.output),
              (Screens{"OpeningTitleLayer", "VersionCheckLayer", "LoginLayer", "InfoListLayer", "HomeLayer",
                       "InfoListLayer", "HomeLayer", "ReloginLayer", "LoginBonusLayer"}))
        << third.output;
}

}  // namespace
