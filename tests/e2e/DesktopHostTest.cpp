#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/HostRunner.h"

namespace {

using e2etest::HostRun;
namespace fs = std::filesystem;

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(e2etest::buildProgram("host", "kiv_host")));
        ASSERT_FALSE(directory.path().empty());
    }

    HostRun runHost(const std::string& arguments, const std::string& input) {
        return e2etest::runHost(directory.path(), arguments, input);
    }

    e2etest::TemporaryDirectory directory;
    const fs::path& dataHome = directory.path();
};

TEST_F(DesktopHostTest, RunsTheGivenFramesShowingTheTitleScreen) {
    const HostRun run = runHost("--frames 60", "");

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "screen: OpeningTitleLayer\n");
    struct stat info {};
    ASSERT_EQ(::stat((dataHome / "kiv").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(DesktopHostTest, TakesCommandsAndEndsWithItsInput) {
    const HostRun run = runHost("", "back\ndump\nbg\nfg\n");

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind("screen: OpeningTitleLayer\n", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("QVScene"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("OpeningTitleLayer", 26), std::string::npos) << run.output;
}

TEST_F(DesktopHostTest, AnUnknownCommandIsEchoedCutToEightyBytes) {
    std::string kana;
    for (int i = 0; i < 30; ++i) kana += "ウ";  // three bytes each
    const HostRun run = runHost("", "jump\n" + std::string(100, 'x') + "\n" + kana + "\n");

    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.errors.find("kiv_host: unknown command: jump\n"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("kiv_host: unknown command: " + std::string(80, 'x') + "\n"), std::string::npos)
        << run.errors;
    // Cut back to a whole character: 26 of them, 78 bytes.
    EXPECT_NE(run.errors.find("kiv_host: unknown command: " + kana.substr(0, 78) + "\n"), std::string::npos)
        << run.errors;
}

TEST_F(DesktopHostTest, WaitHoldsTheCommandsAfterItUntilTheScreenRunsAndGivesUpPastItsTime) {
    const HostRun reached = runHost("", "wait OpeningTitleLayer 20\ndump\n");
    EXPECT_EQ(reached.status, 0) << reached.errors;
    const std::size_t title = reached.output.find("screen: OpeningTitleLayer\n");
    ASSERT_NE(title, std::string::npos) << reached.output;
    EXPECT_NE(reached.output.find("QVScene", title), std::string::npos) << reached.output;

    const HostRun missed = runHost("", "wait SomewhereElse 1\ndump\n");
    EXPECT_EQ(missed.status, 3);
    EXPECT_NE(missed.errors.find("wait: SomewhereElse not reached\n"), std::string::npos) << missed.errors;
    EXPECT_EQ(missed.output.find("QVScene"), std::string::npos) << missed.output;

    // Without a limit it waits 30 seconds: a screen that comes within them is reached.
    const HostRun byDefault = runHost("", "wait OpeningTitleLayer\nwait OpeningTitleLayer sometime\n");
    EXPECT_EQ(byDefault.status, 0) << byDefault.errors;
    EXPECT_NE(byDefault.errors.find("kiv_host: wait needs SCREEN and, if any, SECONDS\n"), std::string::npos)
        << byDefault.errors;
}

TEST_F(DesktopHostTest, RefusesAnArgumentItDoesNotKnow) {
    EXPECT_EQ(runHost("--frames many", "").status, 2);
    EXPECT_EQ(runHost("--fast", "").status, 2);
}

TEST_F(DesktopHostTest, ItsOwnSandboxKeepsItsWorldInTheDataDirectoryAndAFileThatIsNoWorldStopsIt) {
    const fs::path world = dataHome / "kiv" / "sandbox-world.sqlite3";
    EXPECT_EQ(runHost("--frames 10", "").status, 0);
    struct stat info {};
    ASSERT_EQ(::stat(world.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    fs::remove(world);
    std::ofstream(world) << "not a world\n";
    const HostRun refused = runHost("--frames 10", "");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("kiv_host: world file " + world.string() + " is not an SQLite database\n"),
              std::string::npos)
        << refused.errors;
    EXPECT_EQ(refused.output, "");
}

}  // namespace
