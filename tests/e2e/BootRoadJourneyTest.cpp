#include <gtest/gtest.h>

#include <sstream>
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

constexpr int kJourneySeconds = 120;

// The percentages of the host's progress lines, in order.
std::vector<double> progressOf(const std::string& output) {
    std::vector<double> progress;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("progress: ", 0) == 0) progress.push_back(std::stod(line.substr(10)));
    }
    return progress;
}

using Screens = std::vector<std::string>;

// The boot road as a person plays it at scripts/play: kiv_sandbox alone, and the host run three
// times over one data directory against the servers it names.
class BootRoadJourneyTest : public e2etest::SandboxJourney {
protected:
    BootRoadJourneyTest() : SandboxJourney(kJourneySeconds) {}
};

TEST_F(BootRoadJourneyTest, ANewDeviceTakesOverTheReturningPlayerThenLogsInAgainThenIsBanned) {
    // Run 1: a first launch downloads the assets, then the name entry links to the take-over.
    const HostRun first = play("tap nextButton\nwait TutorialInputNameLayer 120\ntap dataTransferItem\n"
                               "type userIdInputNode " + std::to_string(takeOverUserId) + "\n" +
                               "type tokenInputNode " + takeOverToken + "\ntap okButton\ntap button\n"
                               "wait SpecialLoginBonusLayer 60\n");
    EXPECT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(screensOf(first.output),
              (Screens{"OpeningTitleLayer", "VersionCheckLayer", "AssetDownloadLayer", "TutorialInputNameLayer",
                       "AccountTransferLayer", "LoginLayer", "SpecialLoginBonusLayer"}))
        << first.output;
    const std::vector<double> progress = progressOf(first.output);
    ASSERT_GE(progress.size(), 2u) << first.output;
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_DOUBLE_EQ(progress.back(), 100.0);
    const std::size_t download = first.output.find("screen: AssetDownloadLayer\n");
    EXPECT_LT(download, first.output.find("progress: "));
    EXPECT_LT(first.output.rfind("progress: "), first.output.find("screen: TutorialInputNameLayer\n"));
    // The host never shows the take-over token.
    EXPECT_EQ(first.output.find(takeOverToken), std::string::npos);
    EXPECT_EQ(first.errors.find(takeOverToken), std::string::npos);

    // Run 2: the assets are in place and the account is saved; the day's second login brings no
    // bonus, so the notice list opens.
    const HostRun second = play("tap nextButton\nwait InfoListLayer 60\n");
    EXPECT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(screensOf(second.output),
              (Screens{"OpeningTitleLayer", "VersionCheckLayer", "LoginLayer", "InfoListLayer"}))
        << second.output;
    EXPECT_TRUE(progressOf(second.output).empty());

    // Run 3: the sandbox, told on its standard input, refuses the login as for a banned player.
    ASSERT_TRUE(program.sendCommands("switch /login 403\n"));
    ASSERT_TRUE(program.awaitError("switch: /login answers 403\n")) << program.errorsSoFar();
    const HostRun third = play("tap nextButton\nwait LoginLayer 60\ntap idText\ndump\n");
    EXPECT_EQ(third.status, 0) << third.errors;
    EXPECT_EQ(screensOf(third.output), (Screens{"OpeningTitleLayer", "VersionCheckLayer", "LoginLayer"}))
        << third.output;
    const std::size_t login = third.output.find("\n  LoginLayer");
    ASSERT_NE(login, std::string::npos) << third.output;
    EXPECT_NE(third.output.find("UserbanLayer", login), std::string::npos) << third.output;
    EXPECT_EQ(third.output.find("PopupLayer", login), std::string::npos) << third.output;
}

// The notices the version check can lead to, each with a switch of the host's own sandbox.
class BootRoadNoticeTest : public ::testing::Test {
protected:
    HostRun play(const std::string& input) { return e2etest::runHost(directory.path(), "", input, kJourneySeconds); }

    e2etest::TemporaryDirectory directory;
};

TEST_F(BootRoadNoticeTest, TheVersionChecksRoutedFailuresShowTheirNoticesWhichLeadBackToTheTitle) {
    struct Case {
        const char* input;
        Screens screens;
    };
    const std::vector<Case> cases = {
        {"switch /ver 503\ntap nextButton\nwait MaintenanceInfoLayer 60\ntap closeButton\nwait OpeningTitleLayer 30\n",
         {"OpeningTitleLayer", "VersionCheckLayer", "MaintenanceInfoLayer", "OpeningTitleLayer"}},
        {"switch /ver 499\ntap nextButton\nwait UpdateRequiredLayer 60\ntap button\nwait OpeningTitleLayer 30\n",
         {"OpeningTitleLayer", "VersionCheckLayer", "UpdateRequiredLayer", "OpeningTitleLayer"}},
        {"switch /ver drop\ntap nextButton\nwait ConnectionErrorLayer 60\n",
         {"OpeningTitleLayer", "VersionCheckLayer", "ConnectionErrorLayer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const HostRun run = play(c.input);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(screensOf(run.output), c.screens) << run.output;
    }
}

}  // namespace
