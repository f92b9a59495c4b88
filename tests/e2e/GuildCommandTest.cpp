#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/HostRunner.h"

namespace {

// "guild NAME" on kiv_host against its own sandbox: a new player signs in and founds the guild;
// a name over eight characters, sent unchanged, and a second founding are refused by the server,
// and a missing name is told.
TEST(GuildCommandTest, AGuildIsFoundedForTheSignedInPlayerOnceAndAMissingNameIsTold) {
    e2etest::TemporaryDirectory directory;
    const e2etest::HostRun run = e2etest::runHost(
        directory.path(), "", "guild\nguild Morning Dew\nguild Dew\nguild Retry\nwait OpeningTitleLayer 30\n", 90);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("kiv_host: guild needs a NAME"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("guild: Morning Dew not founded: status -1\n"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("guild: Dew founded"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("guild: Retry not founded: status -106"), std::string::npos) << run.errors;
}

}  // namespace
