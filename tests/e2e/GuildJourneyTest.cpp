#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/HostRunner.h"
#include "tests/e2e/SandboxJourney.h"

namespace {

using e2etest::HostRun;
using e2etest::screensAfterHome;
using Screens = std::vector<std::string>;

constexpr int kJourneySeconds = 90;  // each run; the three together stay within the e2e limit

// The guild as a person plays it at scripts/play: kiv_sandbox alone, and the host run as two
// players of the returning player's guild, each on a data directory of its own, as on two phones:
// a member, taken over and later signed in again, and the leader, taken over.
class GuildJourney : public e2etest::SandboxJourney {
protected:
    GuildJourney() : SandboxJourney(kJourneySeconds) {}

    const e2etest::fs::path memberPhone = directory.path() / "member";
    const e2etest::fs::path leaderPhone = directory.path() / "leader";
};

TEST_F(GuildJourney, AMemberLooksForAnotherGuildAndIsSentBackToTheStartWhileTheLeaderRunsTheGuild) {
    // Run 1: the member's guild home keeps the applications to the leader (a notice says so); from
    // the guild menu the move hub, the creation and back, the search, the search by id, where the
    // member applies to guild 2, which approves applicants, and so returns to the search, whose
    // applied tab withdraws that application; then back, and the recommended guild and back.
    const HostRun first = play(e2etest::takeOverToHome(memberTakeOverUserId, memberTakeOverToken) +
                                   "tap teamMenuItem\nwait TeamHomeLayer 30\n"
                                   "tap requestButton\ntap leaderOnlyCloseButton\n"
                                   "tap menuButton\nwait TeamMenuLayer 30\n"
                                   "tap moveButton\nwait TeamSearchTopLayer 30\n"
                                   "tap createButton\nwait TeamCreateLayer 30\nback\nwait TeamSearchTopLayer 30\n"
                                   "tap searchButton\nwait TeamSearchLayer 30\n"
                                   "tap idSearchButton\nwait TeamIdSearchLayer 30\n"
                                   "type editBoxNode 2\ntap searchButton\n"
                                   "tap joinButton\ntap confirmOkButton\ntap resultInfoButton\n"
                                   "wait TeamSearchLayer 30\n"
                                   "tap applyListTabButton\n"
                                   "tap joinButton\ntap confirmOkButton\ntap resultInfoButton\n"
                                   "back\nwait TeamSearchTopLayer 30\n"
                                   "tap recommendButton\nwait TeamRecommendLayer 30\nback\nwait TeamSearchTopLayer 30\n",
                               memberPhone);
    EXPECT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(screensAfterHome(first),
              (Screens{"TeamHomeLayer", "TeamMenuLayer", "TeamSearchTopLayer", "TeamCreateLayer", "TeamSearchTopLayer",
                       "TeamSearchLayer", "TeamIdSearchLayer", "TeamSearchLayer", "TeamSearchTopLayer",
                       "TeamRecommendLayer", "TeamSearchTopLayer"}))
        << first.output;
    EXPECT_NE(first.output.find("screen: TeamHomeLayer\npopup: TeamLeaderOnlyPopupLayer\nscreen: TeamMenuLayer\n"),
              std::string::npos)
        << first.output;

    // Run 2: the member signs in again on the same phone; the server answers the guild home's
    // fetch of the applications with HTTP 496 (the player has no guild), so the game offers the
    // recommended guild, is told the member already belongs to one and starts over at the version
    // check, whose login of the day shows the notices.
    ASSERT_TRUE(program.sendCommands("switch /team/apply_users 496\n"));
    ASSERT_TRUE(program.awaitError("switch: /team/apply_users answers 496\n")) << program.errorsSoFar();
    const HostRun second = play("tap nextButton\nwait InfoListLayer 60\ntap closeButton\nwait HomeLayer 30\n"
                                "tap teamMenuItem\nwait TeamHomeLayer 30\nwait JoinToRecommendedTeamLayer 30\n"
                                "tap button\nexpect ギルドに所属済みでした\ntap button\nwait InfoListLayer 60\n",
                                memberPhone);
    EXPECT_EQ(second.status, 0) << second.errors;
    EXPECT_NE(second.output.find("shown: ギルドに所属済みでした\n"), std::string::npos) << second.output;
    EXPECT_EQ(screensAfterHome(second), (Screens{"TeamHomeLayer", "JoinToRecommendedTeamLayer", "VersionCheckLayer",
                                                 "LoginLayer", "InfoListLayer"}))
        << second.output;

    // Run 3: the leader, taken over on a phone of its own with the server answering normally again,
    // accepts an applicant, removes a member, changes the recruit conditions, renames the guild
    // (the guild home shows the new name), looks at the tower and the ranking.
    ASSERT_TRUE(program.sendCommands("switch /team/apply_users off\n"));
    ASSERT_TRUE(program.awaitError("switch: /team/apply_users answers normally\n")) << program.errorsSoFar();
    const HostRun third = play(e2etest::takeOverToHome(takeOverUserId, takeOverToken) +
                                   "tap teamMenuItem\nwait TeamHomeLayer 30\n"
                                   "tap requestButton\nwait TeamApplyListLayer 30\n"
                                   "tap acceptButton\ntap confirmButton\ntap resultOkButton\n"
                                   "back\nwait TeamHomeLayer 30\n"
                                   "tap menuButton\nwait TeamMenuLayer 30\n"
                                   "tap memberButton\nwait TeamMemberListLayer 30\n"
                                   "tap kickButton\ntap kickOkButton\ntap resultOkButton\n"
                                   "back\nwait TeamMenuLayer 30\n"
                                   "tap recruitButton\nwait TeamEditConditionLayer 30\n"
                                   "tap picker0\npick 2\ntap conditionOkButton\ntap resultOkButton\n"
                                   "back\nwait TeamMenuLayer 30\nback\nwait TeamHomeLayer 30\n"
                                   "tap teamName\nwait TeamInputLayer 30\n"
                                   "type textBackground Guild2\ntap okButton\ntap resultOkButton\n"
                                   "wait TeamHomeLayer 30\nexpect Guild2\n"
                                   "tap towerButton\nwait TeamBuildingTopLayer 30\n"
                                   "tap button1\nwait TeamTowerLayer 30\nback\nwait TeamBuildingTopLayer 30\n"
                                   "back\nwait TeamHomeLayer 30\n"
                                   "tap rankingButton\nwait RankingLayer 30\nback\nwait TeamHomeLayer 30\n",
                               leaderPhone);
    EXPECT_EQ(third.status, 0) << third.errors;
    EXPECT_NE(third.output.find("shown: Guild2\n"), std::string::npos) << third.output;
    EXPECT_EQ(screensAfterHome(third),
              (Screens{"TeamHomeLayer", "TeamApplyListLayer", "TeamHomeLayer", "TeamMenuLayer", "TeamMemberListLayer",
                       "TeamMenuLayer", "TeamEditConditionLayer", "TeamMenuLayer", "TeamHomeLayer", "TeamInputLayer",
                       "TeamHomeLayer", "TeamBuildingTopLayer", "TeamTowerLayer", "TeamBuildingTopLayer",
                       "TeamHomeLayer", "RankingLayer", "TeamHomeLayer"}))
        << third.output;
}

}  // namespace
