/*
 * Scripts the host's debug command and reads the outcome from its screen lines, a dump and its
 * error output. KIV_HOST_HAS_DEVELOPER_SCREENS selects at compile time which of the two tests
 * exists, so it has to match how the host under test was built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/HostRunner.h"

namespace {

using e2etest::HostRun;

// The developer screens are the host's `debug` command in a development build, and nothing in
// the shipped one.
class DeveloperScreensJourney : public ::testing::Test {
protected:
    HostRun runHost(const std::string& input) { return e2etest::runHost(directory.path(), "", input, 180); }

    e2etest::TemporaryDirectory directory;
};

#if KIV_HOST_HAS_DEVELOPER_SCREENS

TEST_F(DeveloperScreensJourney, EachCommandOpensItsScreenAndTheLayoutListOpensAGridOverItself) {
    // The unknown name comes last and is only reported, so the status can still be 0. The sleep
    // before the dump gives the tapped row a second of frames to open its grid.
    const HostRun run = runHost(
        "wait OpeningTitleLayer 60\n"
        "debug enemy\nwait DebugBattleEnemyStatus 60\n"
        "debug materials\nwait DebugMaterialPopupTest\n"
        "debug bridge\nwait DebugJniTestLayer\n"
        // The row "1" by its place: a word that is a number starts a tap's coordinates.
        "debug layouts\nwait DebugCCBLoad 60\ntap 320 245\nsleep 1\ndump\n"
        "debug nothing\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> screens = e2etest::screensOf(run.output);
    // Looks for each screen anywhere in the list, so other screens between them do no harm.
    for (const char* screen : {"DebugBattleEnemyStatus", "DebugMaterialPopupTest", "DebugJniTestLayer", "DebugCCBLoad"}) {
        EXPECT_NE(std::find(screens.begin(), screens.end(), screen), screens.end()) << screen << "\n" << run.output;
    }
    const std::size_t list = run.output.find("screen: DebugCCBLoad\n");
    ASSERT_NE(list, std::string::npos) << run.output;
    // Cuts away the earlier screens, so the positions compared below all lie after the list
    // opened.
    const std::string dump = run.output.substr(list);
    const std::size_t grid = dump.find("GachaRenzokuResultLayer");
    ASSERT_NE(grid, std::string::npos) << dump;
    // A missing TableView fails here too, because npos is never less than a found position.
    EXPECT_LT(dump.find("TableView"), grid) << "the grid lies over the list";
    std::size_t icons = 0;
    // Moves one past each match and counts until none is left.
    for (std::size_t at = dump.find("name=\"unitCell\""); at != std::string::npos; at = dump.find("name=\"unitCell\"", at + 1)) {
        ++icons;
    }
    EXPECT_EQ(icons, 4u) << dump;
    EXPECT_NE(run.errors.find("debug: nothing is none of enemy, layouts, materials, bridge\n"), std::string::npos)
        << run.errors;
}

#else

TEST_F(DeveloperScreensJourney, TheShippedHostHasNoDeveloperScreens) {
    const HostRun run = runHost("wait OpeningTitleLayer 60\ndebug enemy\nsleep 1\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("debug: no developer screens in this build\n"), std::string::npos) << run.errors;
    // Comparing the whole list shows that the refused command opened no screen during the second
    // of sleep.
    EXPECT_EQ(e2etest::screensOf(run.output), std::vector<std::string>{"OpeningTitleLayer"}) << run.output;
}

#endif

}  // namespace
