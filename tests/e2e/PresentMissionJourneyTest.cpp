#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/HostRunner.h"
#include "tests/e2e/SandboxJourney.h"

namespace {

using e2etest::HostRun;
using e2etest::screensOf;
using Screens = std::vector<std::string>;

constexpr int kJourneySeconds = 240;

// The part of the output from the n-th report of the screen (from 0) to the next screen's.
std::string shownPart(const std::string& output, const std::string& screen, int n) {
    const std::string report = "screen: " + screen + "\n";
    std::size_t at = output.find(report);
    for (int i = 0; i < n && at != std::string::npos; ++i) at = output.find(report, at + 1);
    if (at == std::string::npos) return "";
    const std::size_t next = output.find("screen: ", at + report.size());
    return output.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

// The dumped rows of the mission list that show.
std::size_t shownRows(const std::string& dumped) {
    std::size_t n = 0;
    std::istringstream lines(dumped);
    for (std::string line; std::getline(lines, line);) {
        n += line.find("layoutName=\"missionCell\"") != std::string::npos && line.find(" hidden") == std::string::npos;
    }
    return n;
}

// The present box and the mission list as a person plays them at scripts/play, against
// kiv_sandbox, as the returning player taken over on a new device: every present received at
// once, the history, then a waiting mission reward received.
class PresentMissionJourney : public e2etest::SandboxJourney {
protected:
    PresentMissionJourney() : SandboxJourney(kJourneySeconds) {}
};

TEST_F(PresentMissionJourney, EveryPresentIsReceivedAndListedAndAWaitingMissionRewardIsReceived) {
    const HostRun run = play(e2etest::takeOverToHome(takeOverUserId, takeOverToken) +
                             "tap presentButton\nwait UnreceivedPresentLayer 30\n"
                             "tap openAllButton\ntap okButton\nexpect プレゼントを受け取りました\ntap okButton\n"
                             "tap statusToggleButton\nwait ReceivedPresentLayer 30\nsleep 1\ndump\n"
                             "back\nwait HomeLayer 30\n"
                             "tap missionButton\nwait MissionSelectLayer 30\nsleep 1\ndump\n"
                             "tap missionCell/button\nexpect を受け取りました\ntap resultOkButton\nsleep 1\ndump\n"
                             "back\nwait HomeLayer 30\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    const Screens shown = screensOf(run.output);
    const auto home = std::find(shown.begin(), shown.end(), "HomeLayer");
    ASSERT_NE(home, shown.end()) << run.output;
    EXPECT_EQ(Screens(home + 1, shown.end()), (Screens{"UnreceivedPresentLayer", "ReceivedPresentLayer", "HomeLayer",
                                                       "MissionSelectLayer", "HomeLayer"}))
        << run.output;

    const std::string history = shownPart(run.output, "ReceivedPresentLayer", 0);
    EXPECT_NE(history.find("text=\"Welcome back\""), std::string::npos) << history;
    EXPECT_NE(history.find("text=\"Welcome\""), std::string::npos) << history;

    // The list before and after the reward: the received mission is gone from the rows shown.
    const std::string missions = shownPart(run.output, "MissionSelectLayer", 0);
    const std::size_t secondDump = missions.find("\n", missions.find("shown: を受け取りました"));
    ASSERT_NE(secondDump, std::string::npos) << missions;
    const std::size_t rowsBefore = shownRows(missions.substr(0, secondDump));
    const std::size_t rowsAfter = shownRows(missions.substr(secondDump));
    EXPECT_GT(rowsBefore, 0u) << missions;
    EXPECT_EQ(rowsAfter + 1, rowsBefore) << missions;
}

}  // namespace
