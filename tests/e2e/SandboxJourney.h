#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/Harness.h"
#include "sandbox/ServersFile.h"
#include "tests/e2e/HostRunner.h"
#include "tests/support/SandboxProcess.h"

namespace e2etest {

// A journey as a person plays it at scripts/play: kiv_sandbox alone, and the host run over one
// data directory against the servers it names; the returning player's take-over pair read from
// the servers file.
class SandboxJourney : public ::testing::Test {
protected:
    explicit SandboxJourney(int journeySeconds) : journeySeconds_(journeySeconds) {}

    void SetUp() override {
        ASSERT_FALSE(directory.path().empty());
        ASSERT_TRUE(program.started()) << program.errorsSoFar();
        engine::testing::Harness harness;  // the file is read with the engine's JSON reader
        const auto servers = sandbox::ServersFile::read(program.serversFile().string());
        ASSERT_TRUE(servers && servers->takeOver);
        takeOverUserId = servers->takeOver->userId;
        takeOverToken = servers->takeOver->token;
        ASSERT_TRUE(servers->memberTakeOver);
        memberTakeOverUserId = servers->memberTakeOver->userId;
        memberTakeOverToken = servers->memberTakeOver->token;
        ASSERT_TRUE(servers->seekerTakeOver);
        seekerTakeOverUserId = servers->seekerTakeOver->userId;
        seekerTakeOverToken = servers->seekerTakeOver->token;
    }

    HostRun play(const std::string& input) { return play(input, directory.path()); }
    // The host run over a data directory of its own (made when missing), so that each account a
    // journey plays keeps its saved account apart, as on a phone of its own.
    HostRun play(const std::string& input, const fs::path& dataHome) {
        fs::create_directories(dataHome);
        return runHost(dataHome, "--servers '" + program.serversFile().string() + "'", input, journeySeconds_);
    }

    TemporaryDirectory directory;
    testsupport::SandboxProcess program{buildProgram("sandbox", "kiv_sandbox").string(), directory.path()};
    int takeOverUserId = 0;
    std::string takeOverToken;
    // A member of the returning player's guild, taken over as the returning player is.
    int memberTakeOverUserId = 0;
    std::string memberTakeOverToken;
    // The guildless new player open to scout offers, taken over as the returning player is.
    int seekerTakeOverUserId = 0;
    std::string seekerTakeOverToken;

private:
    int journeySeconds_;
};

}  // namespace e2etest
