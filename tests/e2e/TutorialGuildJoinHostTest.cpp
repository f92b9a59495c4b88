#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/HostRunner.h"
#include "tests/e2e/OwnSandboxWorld.h"

namespace {

constexpr int kRunSeconds = 240;
constexpr int kMorningStar = 1;  // the host's own sandbox's guild that takes players at once

// The screens in the order shown, from the first of that name on.
std::vector<std::string> screensFrom(const e2etest::HostRun& run, const std::string& first) {
    const std::vector<std::string> shown = e2etest::screensOf(run.output);
    return {std::find(shown.begin(), shown.end(), first), shown.end()};
}

// A player who left the tutorial at the guild join on another device takes the account over at
// the name entry and is brought back to the guild join by the login; there the recommended guild,
// or an application to the guild that approves applicants followed by the recommended guild, ends
// the tutorial on the way to the login.
TEST(TutorialGuildJoinOnTheHost, APlayerAtTheGuildJoinJoinsAGuildAndGoesToTheLogin) {
    struct Case {
        const char* what;
        const char* commands;
    };
    const Case cases[] = {
        {"the recommended guild", "tap recommendedGuildButton\nexpect 「Morning Star」\ntap popupOkButton\n"},
        // The applied popup names the guild applied to, the joined one the recommended guild.
        {"an application, then the recommended guild",
         "type inputNode 2\ntap guildSearchButton\nexpect に加入申請しました!\nexpect 「Iron Vow」\ntap popupOkButton\n"
         "expect 「Morning Star」\ntap popupOkButton\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e2etest::TemporaryDirectory directory;
        ASSERT_FALSE(directory.path().empty());
        const e2etest::OwnSandboxWorld world(directory.path());
        const sandbox::ServersFile::TakeOver pupil = world.tutorialPlayerAt("T200_0100");

        const e2etest::HostRun run = e2etest::runHost(
            directory.path(), "",
            e2etest::takeOverOnTheNameEntry(pupil.userId, pupil.token) + "wait TutorialGuildJoinLayer 60\n" +
                c.commands + "wait LoginLayer 30\n",
            kRunSeconds);
        // A text not shown, or a screen not reached, ends the run with status 3.
        ASSERT_EQ(run.status, 0) << run.output << run.errors;
        const std::vector<std::string> expected = {"LoginLayer", "TutorialGuildJoinLayer", "LoginLayer"};
        const std::vector<std::string> shown = screensFrom(run, "LoginLayer");
        ASSERT_GE(shown.size(), expected.size()) << run.output;
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3), expected) << run.output;

        const std::optional<sandbox::PlayerRecord> after = world.player(pupil.userId);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->teamId, kMorningStar);
        EXPECT_EQ(after->tutorialSteps, (std::vector<std::string>{"T200_0100", "T200_0150", "TEND"}));
    }
}

}  // namespace
