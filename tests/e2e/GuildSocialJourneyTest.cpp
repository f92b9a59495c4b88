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
// What the leader plays after the chat, to the end of its commands.
constexpr double kStepSeconds = 120;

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

    const e2etest::fs::path seekerPhone = directory.path() / "seeker";
};

// The three steps in order on one world: the leader and the member chat at once through a chat
// server that goes down for 5 s; the leader scouts and recruits; the seeker accepts, lands in the
// guild and, signed in again, reads in the guild chat what the member said after the cut.
TEST_F(GuildSocialJourney, MembersChatTheLeaderScoutsAndTheSeekerJoinsAndReadsTheChat) {
    std::unique_ptr<HostProcess> leader = startHost("leader");
    std::unique_ptr<HostProcess> member = startHost("member");
    ASSERT_TRUE(leader && leader->started() && member && member->started());
    send(*leader, e2etest::takeOverToHome(takeOverUserId, takeOverToken));
    send(*member, e2etest::takeOverToHome(memberTakeOverUserId, memberTakeOverToken));
    ASSERT_TRUE(leader->awaitOutput("screen: HomeLayer\n", kHomeSeconds)) << leader->errorsSoFar();
    ASSERT_TRUE(member->awaitOutput("screen: HomeLayer\n", kHomeSeconds)) << member->errorsSoFar();

    // Step 1.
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
    // The member speaks once the chat server serves again, its own reconnection perhaps still on the way.
    std::this_thread::sleep_for(std::chrono::seconds(7));
    say(*member, "chat-b2");
    ASSERT_TRUE(expectShown(*leader, "chat-b2")) << leader->errorsSoFar();

    // The history the chat server sent again after the reconnection holds it once.
    const DumpedTree tree = DumpedTree::parse(leader->dump());
    int bubbles = 0;
    for (const DumpedTree::Node* body : tree.findAll("bodyLabel")) bubbles += body->text == "chat-b2" ? 1 : 0;
    EXPECT_EQ(bubbles, 1);
    EXPECT_EQ(member->finish(), 0) << member->errorsSoFar();

    // Step 2: the leader closes the chat, withdraws the offer already made to Lumi, offers the new
    // player a place and copies the invitation text.
    send(*leader, "tap toggleButton\n"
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
                  "back\nwait TeamMenuLayer 30");
    EXPECT_EQ(leader->finish(kStepSeconds), 0) << leader->errorsSoFar();
    EXPECT_NE(leader->outputSoFar().find("shown: をスカウトしました\n"), std::string::npos) << leader->outputSoFar();
    EXPECT_EQ(screensAfterHome(leader->outputSoFar()),
              (Screens{"TeamHomeLayer", "TeamMenuLayer", "TeamSearchMemberLayer", "TeamMenuLayer", "TeamRecruitLayer",
                       "TeamMenuLayer"}))
        << leader->outputSoFar();
    if (HasFailure()) return;

    // Step 3: the seeker learns of the offer on the second home entry, accepts it and lands in the guild.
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
    if (HasFailure()) return;

    // Signed in again, the seeker opens the guild chat and finds what the member said in step 1.
    const HostRun again = play("home\ntap toggleButton\nexpect chat-b2 " + std::to_string(static_cast<int>(kShownSeconds)) +
                                   "\n",
                               seekerPhone);
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_NE(again.output.find("shown: chat-b2\n"), std::string::npos) << again.output;
}

}  // namespace
