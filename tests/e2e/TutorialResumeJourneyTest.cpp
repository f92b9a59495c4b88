#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/HostRunner.h"
#include "tests/e2e/SandboxJourney.h"
#include "tests/e2e/TutorialRoad.h"
#include "tests/support/HostProcess.h"

namespace {

using testsupport::HostProcess;
using Screens = std::vector<std::string>;
namespace tutorial = e2etest::tutorial;

constexpr double kBattleSeconds = 150;
constexpr double kShownSeconds = 90;

// A new player's game ended at three places of the tutorial, as a crash or the system would end
// it, and launched again over the same data directory: each launch comes back where the last one
// stopped. kiv_sandbox alone, the host given its servers file.
class TutorialResumeJourney : public e2etest::SandboxJourney {
protected:
    TutorialResumeJourney() : SandboxJourney(0) {}

    std::unique_ptr<HostProcess> launch() {
        return HostProcess::againstServers(e2etest::buildProgram("host", "kiv_host").string(), directory.path() / "pupil",
                                           program.serversFile());
    }
    // Once the sandbox holds the step, so that the next login resumes there.
    bool heardStep(int userId, const std::string& step) const {
        return program.awaitError("tutorial step: user_id " + std::to_string(userId) + " " + step + "\n", 30);
    }
};

TEST_F(TutorialResumeJourney, AGameEndedInTheBattleTheResultOrTheGuildJoinComesBackThere) {
    std::filesystem::create_directories(directory.path() / "pupil");
    std::unique_ptr<HostProcess> host = launch();
    ASSERT_TRUE(host->started());
    ASSERT_TRUE(host->send(tutorial::newPlayerToBattle("Aki") + tutorial::kBattleToThirdWave));
    ASSERT_TRUE(host->awaitOutput(std::string("shown: ") + tutorial::kThirdWaveGuide + "\n", kBattleSeconds))
        << host->outputSoFar() << host->errorsSoFar();
    const int pupil = tutorial::registeredUserId(program.errorsSoFar());
    ASSERT_GT(pupil, 0) << program.errorsSoFar();

    struct Stop {
        const char* where;
        const char* heldStep;         // the step the sandbox holds when the game ends
        const char* resumedOn;        // the screen the next launch comes back to
        const char* resumedLog;       // what the engine logs after the opening file there, if anything
        const char* playedOn;         // from there to the next stop
        const char* nextStopShown;    // the host's report of the next stop
    };
    const std::vector<Stop> stops = {
        {"the third wave's guide", "T100_0900", "TutorialBattleLayer", "FirstTutorial of wave 3", tutorial::kThirdWaveToResult,
         "screen: TutorialDungeonEarnLayer\n"},
        {"the result", "T100_2010", "TutorialDungeonEarnLayer", nullptr, tutorial::kResultToGuildJoin,
         "screen: TutorialGuildJoinLayer\n"},
        {"the guild join", "T200_0150", "TutorialGuildJoinLayer", nullptr, "", nullptr},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(std::string("ended at ") + stop.where);
        ASSERT_TRUE(heardStep(pupil, stop.heldStep)) << program.errorsSoFar();
        ASSERT_TRUE(host->kill());

        host = launch();
        ASSERT_TRUE(host->started());
        ASSERT_TRUE(host->send(std::string("tap nextButton\nwait ") + stop.resumedOn + " 90\n"));
        ASSERT_TRUE(host->awaitOutput(std::string("screen: ") + stop.resumedOn + "\n", kShownSeconds))
            << host->outputSoFar() << host->errorsSoFar();
        EXPECT_EQ(host->screens(), (Screens{"OpeningTitleLayer", "VersionCheckLayer", "LoginLayer", stop.resumedOn}))
            << host->outputSoFar();
        if (stop.resumedLog != nullptr) {
            // The battle came back at its wave: the opening file, then the wave's first one.
            ASSERT_TRUE(host->awaitError(stop.resumedLog, kShownSeconds)) << host->errorsSoFar();
            const std::string log = host->errorsSoFar();
            const std::size_t opening = log.find("tutorial/partner_2/0a.json");
            ASSERT_NE(opening, std::string::npos) << log;
            EXPECT_NE(log.find(stop.resumedLog, opening), std::string::npos) << log;
        }
        if (stop.nextStopShown == nullptr) break;
        ASSERT_TRUE(host->send(stop.playedOn));
        ASSERT_TRUE(host->awaitOutput(stop.nextStopShown, kBattleSeconds)) << host->outputSoFar() << host->errorsSoFar();
    }
}

}  // namespace
