#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/HostRunner.h"
#include "tests/e2e/SandboxJourney.h"
#include "tests/e2e/TutorialRoad.h"

namespace {

using e2etest::HostRun;
using e2etest::screensOf;
using Screens = std::vector<std::string>;
using Steps = std::vector<std::string>;
namespace tutorial = e2etest::tutorial;

constexpr int kJourneySeconds = 240;  // the first run; the battle alone takes about 100 s

// A new player's tutorial as a person plays it at scripts/play: kiv_sandbox alone, and the host
// run twice over the player's own data directory against the servers it names.
class TutorialJourney : public e2etest::SandboxJourney {
protected:
    TutorialJourney() : SandboxJourney(kJourneySeconds) {}
};

TEST_F(TutorialJourney, ANewPlayerPlaysTheTutorialToHomeAndLogsInAsAnyPlayerNextTime) {
    const e2etest::fs::path phone = directory.path() / "pupil";
    const HostRun first = play(tutorial::newPlayerToBattle("Aki") + tutorial::kBattleToThirdWave +
                                   tutorial::kThirdWaveToResult + tutorial::kResultToGuildJoin +
                                   tutorial::kGuildJoinToHome,
                               phone);
    EXPECT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(screensOf(first.output),
              (Screens{"OpeningTitleLayer", "VersionCheckLayer", "AssetDownloadLayer", "TutorialInputNameLayer",
                       "TutorialMonsterSelectLayer", "TutorialBattleLayer", "TutorialDungeonEarnLayer",
                       "TutorialGuildJoinLayer", "LoginLayer", "SpecialLoginBonusLayer", "LoginBonusLayer",
                       "HomeLayer"}))
        << first.output;

    const std::string heard = program.errorsSoFar();
    const int pupil = tutorial::registeredUserId(heard);
    ASSERT_GT(pupil, 0) << heard;
    EXPECT_EQ(tutorial::registeredPartner(heard), "2");
    // Every step the tutorial took, in the order it took them.
    const Steps expectedSteps = {"T100_0010", "T100_0050", "T100_0100", "T100_0110", "T100_0210", "T100_0250",
                                 "T100_0400", "T100_0510", "T100_0600", "T100_0610", "T100_0900", "T100_0910",
                                 "T100_2000", "T100_2010", "T200_0100", "T200_0150", "TEND"};
    EXPECT_EQ(tutorial::reportedSteps(heard, pupil), expectedSteps) << heard;

    // The tutorial is over: the next launch logs in and opens the notices as for any player.
    const HostRun second = play("tap nextButton\nwait InfoListLayer 60\n", phone);
    EXPECT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(screensOf(second.output), (Screens{"OpeningTitleLayer", "VersionCheckLayer", "LoginLayer", "InfoListLayer"}))
        << second.output;
}

}  // namespace
