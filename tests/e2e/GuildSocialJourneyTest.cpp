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

constexpr int kJourneySeconds = 120;  // each run

// The guild's social side as people play it at scripts/play: kiv_sandbox alone, and the host run
// as the guild's leader and as the seeker who looks for a guild, each on a phone of its own,
// each taken over first.
class GuildSocialJourney : public e2etest::SandboxJourney {
protected:
    GuildSocialJourney() : SandboxJourney(kJourneySeconds) {}

    const e2etest::fs::path leaderPhone = directory.path() / "leader";
    const e2etest::fs::path seekerPhone = directory.path() / "seeker";
};

TEST_F(GuildSocialJourney, TheLeaderScoutsTheSeekerWhoAcceptsAndLandsInTheGuildHome) {
    // The leader withdraws the offer already made to Lumi, offers the new player a place and
    // copies the invitation text.
    const HostRun leader = play(e2etest::takeOverToHome(takeOverUserId, takeOverToken) +
                                    "tap teamMenuItem\nwait TeamHomeLayer 30\n"
                                    "tap menuButton\nwait TeamMenuLayer 30\n"
                                    "tap scoutButton\nwait TeamSearchMemberLayer 30\n"
                                    "tap scoutListTabButton\n"
                                    "tap joinButton\ntap confirmOkButton\ntap resultOkButton\n"
                                    "tap newUserSearchTabButton\n"
                                    "tap joinButton\ntap confirmOkButton\nexpect をスカウトしました\ntap resultOkButton\n"
                                    "back\nwait TeamMenuLayer 30\n"
                                    "tap inviteFriendsButton\nwait TeamRecruitLayer 30\n"
                                    "tap copyButton\n"
                                    "back\nwait TeamMenuLayer 30\n",
                                leaderPhone);
    EXPECT_EQ(leader.status, 0) << leader.errors;
    EXPECT_NE(leader.output.find("shown: をスカウトしました\n"), std::string::npos) << leader.output;
    EXPECT_EQ(screensAfterHome(leader), (Screens{"TeamHomeLayer", "TeamMenuLayer", "TeamSearchMemberLayer",
                                                 "TeamMenuLayer", "TeamRecruitLayer", "TeamMenuLayer"}))
        << leader.output;

    // The seeker learns of the offer on the second home entry, accepts it and lands in the guild.
    const HostRun seeker = play(e2etest::takeOverToHome(seekerTakeOverUserId, seekerTakeOverToken) +
                                    "tap teamMenuItem\nwait TeamHomeLayer 30\n"
                                    "tap friendMenuItem\nwait HomeLayer 30\n"
                                    "tap scoutButton\nwait ScoutAcceptLayer 30\n"
                                    "tap acceptButton\ntap okButton\nexpect ギルドに加入しました\ntap okButton\n"
                                    "wait TeamHomeLayer 30\nexpect Returners' Lodge\n",
                                seekerPhone);
    EXPECT_EQ(seeker.status, 0) << seeker.errors;
    EXPECT_NE(seeker.output.find("shown: ギルドに加入しました\n"), std::string::npos) << seeker.output;
    EXPECT_EQ(screensAfterHome(seeker), (Screens{"TeamHomeLayer", "HomeLayer", "ScoutAcceptLayer", "TeamHomeLayer"}))
        << seeker.output;
}

}  // namespace
