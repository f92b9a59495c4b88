#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/HostRunner.h"
#include "tests/e2e/SandboxJourney.h"
#include "tests/support/DumpedTree.h"
#include "tests/support/HostProcess.h"

namespace {

using e2etest::HostRun;
using e2etest::screensAfterHome;
using testsupport::DumpedTree;
using testsupport::HostProcess;
using Screens = std::vector<std::string>;

constexpr double kHomeSeconds = 180;
constexpr double kShownSeconds = 60;

// The guild's social screens as people play them at scripts/play: kiv_sandbox alone, and a host
// for each account (the leader, the member, the seeker who looks for a guild) on a data directory
// of its own, taken over first.
class GuildSocialJourney : public e2etest::SandboxJourney {
protected:
    GuildSocialJourney() : e2etest::SandboxJourney(280) {}

    void SetUp() override {
        // A host that gave up closes its input; the test then reads why instead of dying.
        std::signal(SIGPIPE, SIG_IGN);
        e2etest::SandboxJourney::SetUp();
    }

    std::unique_ptr<HostProcess> startHost(const std::string& account) {
        const e2etest::fs::path dataHome = directory.path() / account;
        e2etest::fs::create_directories(dataHome);
        return HostProcess::againstServers(e2etest::buildProgram("host", "kiv_host").string(), dataHome,
                                           program.serversFile());
    }
    static void send(HostProcess& host, const std::string& lines) {
        std::istringstream each(lines);
        for (std::string line; std::getline(each, line);) ASSERT_TRUE(host.send(line)) << line;
    }
    // `expect TEXT`, then its answer.
    static bool expectShown(HostProcess& host, const std::string& text) {
        const std::size_t from = host.outputSoFar().size();
        if (!host.send("expect " + text + " " + std::to_string(static_cast<int>(kShownSeconds)))) return false;
        return host.awaitOutput("shown: " + text + "\n", kShownSeconds + 5, from);
    }
    static void say(HostProcess& host, const std::string& text) {
        send(host, "type textBoxHolder " + text + "\ntap sendButton");
    }

    const e2etest::fs::path leaderPhone = directory.path() / "leader";
    const e2etest::fs::path seekerPhone = directory.path() / "seeker";
};

// Step 1: the leader and the member chat at once, through a chat server that goes down for 5 s.
TEST_F(GuildSocialJourney, LeaderAndMemberChatAndAMessageAfterTheChatServerWasDownArrivesOnce) {
    std::unique_ptr<HostProcess> leader = startHost("leader");
    std::unique_ptr<HostProcess> member = startHost("member");
    ASSERT_TRUE(leader && leader->started() && member && member->started());
    send(*leader, e2etest::takeOverToHome(takeOverUserId, takeOverToken));
    send(*member, e2etest::takeOverToHome(memberTakeOverUserId, memberTakeOverToken));
    ASSERT_TRUE(leader->awaitOutput("screen: HomeLayer\n", kHomeSeconds)) << leader->errorsSoFar();
    ASSERT_TRUE(member->awaitOutput("screen: HomeLayer\n", kHomeSeconds)) << member->errorsSoFar();
    send(*leader, "tap toggleButton");
    send(*member, "tap toggleButton");

    say(*leader, "chat-a1");
    ASSERT_TRUE(expectShown(*member, "chat-a1")) << member->outputSoFar() << member->errorsSoFar();
    say(*member, "chat-b1");
    ASSERT_TRUE(expectShown(*member, "chat-b1")) << member->errorsSoFar();
    ASSERT_TRUE(expectShown(*leader, "chat-b1")) << leader->errorsSoFar();

    ASSERT_TRUE(program.sendCommands("switch chat down 5\n"));
    ASSERT_TRUE(program.awaitError("switch: the chat drops every connection and refuses new ones for 5 s\n"))
        << program.errorsSoFar();
    std::this_thread::sleep_for(std::chrono::seconds(7));
    say(*member, "chat-b2");
    ASSERT_TRUE(expectShown(*leader, "chat-b2")) << leader->errorsSoFar();

    // The history the chat server sent again after the reconnection holds it once.
    const DumpedTree tree = DumpedTree::parse(leader->dump());
    int bubbles = 0;
    for (const DumpedTree::Node* body : tree.findAll("bodyLabel")) bubbles += body->text == "chat-b2" ? 1 : 0;
    EXPECT_EQ(bubbles, 1);
    EXPECT_EQ(leader->finish(), 0) << leader->errorsSoFar();
    EXPECT_EQ(member->finish(), 0) << member->errorsSoFar();
}

// Steps 2 and 3: the leader scouts and recruits, the seeker accepts and lands in the guild.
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
