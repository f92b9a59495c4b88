#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/HostRunner.h"
#include "tests/support/HostProcess.h"
#include "tests/support/SandboxProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::HostProcess;

// The host run by a test against kiv_sandbox through the servers file it wrote, then ended as a
// crash would end it.
TEST(HostProcessTest, AHostGivenAServersFileSignsInAtThoseServersAndAKillEndsItAtOnce) {
    e2etest::TemporaryDirectory directory;
    ASSERT_FALSE(directory.path().empty());
    for (const char* part : {"sandbox", "host"}) fs::create_directories(directory.path() / part);
    testsupport::SandboxProcess servers(e2etest::buildProgram("sandbox", "kiv_sandbox").string(),
                                        directory.path() / "sandbox");
    ASSERT_TRUE(servers.started()) << servers.errorsSoFar();

    std::unique_ptr<HostProcess> host = HostProcess::againstServers(
        e2etest::buildProgram("host", "kiv_host").string(), directory.path() / "host", servers.serversFile());
    ASSERT_TRUE(host->started());
    ASSERT_TRUE(host->send("home"));
    ASSERT_TRUE(host->awaitOutput("screen: HomeLayer\n", 180)) << host->outputSoFar() << host->errorsSoFar();
    // The returning player's pair came from the file: the host started no sandbox of its own.
    EXPECT_EQ(host->errorsSoFar().find("returning player:"), std::string::npos) << host->errorsSoFar();

    const pid_t pid = host->pid();
    EXPECT_TRUE(host->kill());
    EXPECT_FALSE(host->started());
    EXPECT_NE(::kill(pid, 0), 0) << "the process is gone";
    EXPECT_NE(host->outputSoFar().find("screen: HomeLayer"), std::string::npos) << "what it wrote stays";
    EXPECT_FALSE(host->kill()) << "nothing is left to end";
}

}  // namespace
