/*
 * Starts the sandbox server as a child process and checks it from outside: by its servers file,
 * its standard error, its command input and its world file, and by real requests from the client
 * and the host program. A fixture's constructor picks the arguments, SetUp starts the process with
 * them, and TearDown stops it. The servers file is the link between the two sides, since it names
 * the address and certificate the client has to use. Client hosts, certificate bundle and saved
 * ids are shared by the whole test process, so a test points the client at the program before it
 * sends anything.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/API/ApiSettings.h"
#include "Classes/API/Login.h"
#include "Classes/API/Register.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/GameSettings.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/SaveDataManager.h"
#include "engine/network/TlsSettings.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "sandbox/ServersFile.h"
#include "sandbox/World.h"
#include "sandbox/WorldStore.h"
#include "tests/e2e/HostRunner.h"
#include "tests/sandbox/SandboxFixture.h"
#include "tests/support/SandboxProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace sandboxtest;

// kiv_sandbox run alone in a child process, with the client's secret in a private file, or
// with none, when it signs with the build's setting.
class SandboxProgramTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body but not TearDown. The arguments are fixed once the
    // process starts, so a derived fixture has to change withSecretFile or extraArguments in its
    // constructor; the test body is too late.
    void SetUp() override {
        ASSERT_FALSE(temporary.path().empty());
        directory = temporary.path();
        std::vector<std::string> arguments;
        if (withSecretFile) {
            const fs::path secret = directory / "secret";
            // The stream is a temporary that closes at the end of this statement, so the whole
            // secret is on disk before the program is started.
            std::ofstream(secret) << ApiSettings::signingSecret() << "\n";
            ::chmod(secret.c_str(), 0600);
            arguments = {"--secret-file", secret.string()};
        }
        // Extra arguments follow the secret's, so a world test starts the program with
        // --secret-file SECRET --world FILE.
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        program = std::make_unique<testsupport::SandboxProcess>(KIV_SANDBOX_PROGRAM, directory, arguments);
        ASSERT_TRUE(program->started());
        portFile = program->serversFile();
    }
    void TearDown() override {
        // The pointer is null when SetUp failed before starting anything.
        if (program) {
            EXPECT_TRUE(program->stop());
        }
    }

    // The host with its data directory under ours; its standard output and error.
    std::string runHost(const std::string& arguments, const std::string& input = "") {
        const e2etest::HostRun run = e2etest::runHost(directory, arguments, input);
        // Each run overwrites hostStatus, so a test reads it before the next run. The returned
        // text is all of the output followed by all of the errors, so it does not show how lines
        // of the two streams were interleaved.
        hostStatus = run.status;
        return run.output + run.errors;
    }

    // The client's production environment at the program's game server, trusting its certificate.
    bool pointTheClientAtIt() const {
        // The file is read anew on each call, so a call after a restart picks up the new address.
        // Only the production host is replaced; the other hosts are written back as they were.
        const auto servers = sandbox::ServersFile::read(portFile.string());
        if (!servers) return false;
        GameSettings::ServerHosts hosts = GameSettings::serverHosts();
        hosts.production = servers->gameHost;
        GameSettings::setServerHosts(hosts);
        ConnectionSetting::setConnectionSetting(ConnectionSetting::Production);
        engine::network::setCABundle(servers->directory.caFile);
        return true;
    }

    // The callbacks of one version check sent by the client to the program (the test's engine
    // running, the client pointed at it).
    static std::vector<OwnerCall> versionCheckCalls() {
        RecordingOwner owner;
        auto* versionCheck = new HomeApi::VersionCheck(&owner);
        versionCheck->sendRequest();
        // After 15 real seconds without an answer this fails and the returned list is empty, so
        // the caller's comparison fails too.
        EXPECT_TRUE(engine::testing::pumpUntil([&] { return !owner.calls.empty(); }, 15));
        // The owner is a local that dies on return, so the endpoint has to forget it before the
        // test gives up its reference.
        versionCheck->setDelegate(nullptr);
        versionCheck->release();
        return owner.calls;
    }

    bool withSecretFile = true;
    // Declared before the program, so it is destroyed after it: the process object goes first,
    // then the directory it works in. Derived fixtures also rely on it existing when their own
    // members are initialised.
    e2etest::TemporaryDirectory temporary;
    std::vector<std::string> extraArguments;
    fs::path directory;
    fs::path portFile;
    std::unique_ptr<testsupport::SandboxProcess> program;
    // Stays -1 until the first runHost.
    int hostStatus = -1;
};

// Clearing the flag in the constructor takes effect because the test framework calls SetUp only
// after construction; the program then gets no --secret-file.
class SandboxProgramWithTheBuildSecretTest : public SandboxProgramTest {
protected:
    SandboxProgramWithTheBuildSecretTest() { withSecretFile = false; }
};

TEST_F(SandboxProgramWithTheBuildSecretTest, AClientPointedAtItByTheServersFileGetsTheVersionCheck) {
    engine::testing::Harness harness;
    // The program runs on the real clock, and stale timestamps are refused.
    engine::clock::useRealTime();
    ASSERT_TRUE(pointTheClientAtIt());

    EXPECT_EQ(versionCheckCalls(), (std::vector<OwnerCall>{{Callback::Completed, 1}}));
    // A completed check must also leave master data in the client, beyond calling its owner.
    EXPECT_FALSE(kiv::KivMasterDataManager::masters.empty());
}

TEST_F(SandboxProgramTest, TheHostPlaysAgainstTheServersOfTheFileOrElseItsOwnSandbox) {
    engine::testing::Harness harness;
    const auto servers = sandbox::ServersFile::read(portFile.string());
    ASSERT_TRUE(servers.has_value());
    const std::string withFile = runHost("--frames 10 --servers '" + portFile.string() + "'");
    EXPECT_EQ(hostStatus, 0);
    ASSERT_TRUE(servers->takeOver.has_value());
    // The host reads the take-over token from the file but must not repeat it in anything it
    // prints.
    EXPECT_EQ(withFile.find(servers->takeOver->token), std::string::npos) << withFile;
    EXPECT_NE(withFile.find("servers: Production at " + servers->directory.gameUrl + "\n"), std::string::npos) << withFile;
    EXPECT_EQ(withFile.find("sandbox:"), std::string::npos) << withFile;

    // Without --servers the host starts a sandbox of its own, whose address must differ from the
    // running program's.
    const std::string embedded = runHost("--frames 10");
    EXPECT_EQ(hostStatus, 0);
    const std::string prefix = "sandbox: game server https://127.0.0.1:";
    const std::size_t line = embedded.find(prefix);
    ASSERT_NE(line, std::string::npos) << embedded;
    // The text "sandbox: game server " is 21 characters long, so the URL starts 21 past the match
    // and runs up to the line's end.
    const std::string url = embedded.substr(line + 21, embedded.find('\n', line) - line - 21);
    EXPECT_NE(url, servers->directory.gameUrl);
    EXPECT_NE(embedded.find("servers: Production at " + url + "\n"), std::string::npos) << embedded;

    // A named file that cannot be read is an error, with no fallback to an own sandbox. This run
    // also sets the status that the next line checks.
    EXPECT_EQ(runHost("--servers '" + (directory / "missing.json").string() + "'").find("servers:"), std::string::npos);
    EXPECT_NE(hostStatus, 0);
}

TEST_F(SandboxProgramTest, TheSwitchCommandSetsTheFailuresOfTheHostsOwnSandboxOnly) {
    // The first six commands are valid. The last four are refused: a path without its slash, 42 as
    // a status, a word too many, and a body without its status.
    const std::string commands =
        "switch /ver 503\nswitch * slow 2.5\nswitch /login drop\nswitch /mydata broken\nswitch /ver off\n"
        "switch /login body 1\nswitch ver 503\nswitch /x 42\nswitch /x 503 extra\nswitch /x body\n";
    const std::string embedded = runHost("", commands);
    for (const char* line : {"switch: /ver answers 503\n", "switch: * answers after 2.5 s\n",
                             "switch: /login drops the connection\n", "switch: /mydata answers a broken body\n",
                             "switch: /ver answers normally\n", "switch: /login answers 200 with status 1\n"}) {
        EXPECT_NE(embedded.find(line), std::string::npos) << line << embedded;
    }
    std::size_t refused = 0;
    // Searching again from one past each hit counts every refusal once.
    for (std::size_t at = embedded.find("switch needs"); at != std::string::npos; at = embedded.find("switch needs", at + 1)) {
        ++refused;
    }
    EXPECT_EQ(refused, 4u) << embedded;

    const std::string withFile = runHost("--servers '" + portFile.string() + "'", "switch /ver 503\n");
    EXPECT_NE(withFile.find("switch works on the host's own sandbox only"), std::string::npos) << withFile;
}

TEST_F(SandboxProgramTest, ItsServersFileIsPrivateAndNamesTheReturningPlayerAsItsStandardErrorDoes) {
    engine::testing::Harness harness;
    struct stat info {};
    ASSERT_EQ(::stat(portFile.c_str(), &info), 0);
    // The mask drops the file type bits, leaving read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto servers = sandbox::ServersFile::read(portFile.string());
    ASSERT_TRUE(servers.has_value());
    ASSERT_TRUE(servers->takeOver.has_value());
    EXPECT_GT(servers->takeOver->userId, 0);
    EXPECT_FALSE(servers->takeOver->token.empty());
    EXPECT_FALSE(servers->directory.pagesBaseUrl.empty());
    // Standard error arrives through another process, so the line is awaited, not looked up once.
    EXPECT_TRUE(program->awaitError("takeover_user_id " + std::to_string(servers->takeOver->userId) + " takeover_token " +
                           servers->takeOver->token + "\n"))
        << program->errorsSoFar();
    // Beside it a member of the returning player's guild, another account to take over.
    ASSERT_TRUE(servers->memberTakeOver.has_value());
    EXPECT_NE(servers->memberTakeOver->userId, servers->takeOver->userId);
    EXPECT_NE(servers->memberTakeOver->token, servers->takeOver->token);
    EXPECT_TRUE(program->awaitError("guild member: member_takeover_user_id " +
                                    std::to_string(servers->memberTakeOver->userId) + " member_takeover_token " +
                                    servers->memberTakeOver->token + "\n"))
        << program->errorsSoFar();
    // And the guildless seeker who waits for a scout offer.
    ASSERT_TRUE(servers->seekerTakeOver.has_value());
    EXPECT_NE(servers->seekerTakeOver->userId, servers->memberTakeOver->userId);
    EXPECT_NE(servers->seekerTakeOver->token, servers->takeOver->token);
    EXPECT_TRUE(program->awaitError("seeker: seeker_takeover_user_id " +
                                    std::to_string(servers->seekerTakeOver->userId) + " seeker_takeover_token " +
                                    servers->seekerTakeOver->token + "\n"))
        << program->errorsSoFar();
}

TEST_F(SandboxProgramWithTheBuildSecretTest, SwitchLinesOnItsInputTakeEffectAndTheInputsEndDoesNotStopIt) {
    // The last line is malformed on purpose: it must be reported without undoing the /ver switch
    // set before it.
    program->sendCommands("switch /ver body -2\nswitch battle refuse -3\nswitch room go -1\nswitch /ver sideways\n");
    program->closeCommandInput();
    // Awaiting the confirmation also orders the test: the switch is in force before the client
    // sends its version check.
    ASSERT_TRUE(program->awaitError("switch: /ver answers 200 with status -2\n")) << program->errorsSoFar();
    EXPECT_TRUE(program->awaitError("switch: the battle refuses the next entry with -3\n")) << program->errorsSoFar();
    EXPECT_TRUE(program->awaitError("switch: the room answers the next start with go -1\n")) << program->errorsSoFar();
    EXPECT_TRUE(program->awaitError("kiv_sandbox: switch needs PATH")) << program->errorsSoFar();

    engine::testing::Harness harness;
    engine::clock::useRealTime();
    ASSERT_TRUE(pointTheClientAtIt());
    // The input has ended by now, yet the program still answers. Status -2 from the switch reaches
    // the owner as Failed, where an unswitched check gives Completed with 1.
    EXPECT_EQ(versionCheckCalls(), (std::vector<OwnerCall>{{Callback::Failed, -2}}));
}

// kiv_sandbox with its world in a file of the test's directory.
class SandboxProgramWithAWorldTest : public SandboxProgramTest {
protected:
    // Members are initialised before this body runs, so worldFile already has its path here.
    SandboxProgramWithAWorldTest() { extraArguments = {"--world", worldFile.string()}; }

    // The callbacks of one request of the client's, sent by `send` to the endpoint.
    template <class Endpoint, class Send>
    static std::vector<OwnerCall> clientCalls(Send&& send) {
        RecordingOwner owner;
        auto* endpoint = new Endpoint(&owner);
        send(*endpoint);
        EXPECT_TRUE(engine::testing::pumpUntil([&] { return !owner.calls.empty(); }, 15));
        // As in versionCheckCalls, the endpoint must let go of the local owner before it is
        // released.
        endpoint->setDelegate(nullptr);
        endpoint->release();
        return owner.calls;
    }

    // The line from "returning player: " up to its newline, or an empty string if it was not
    // printed. Comparing two starts by it covers everything printed after that label.
    std::string takeOverLine() const {
        const std::string errors = program->errorsSoFar();
        const std::size_t line = errors.find("returning player: ");
        return line == std::string::npos ? "" : errors.substr(line, errors.find('\n', line) - line);
    }

    const fs::path worldFile = temporary.path() / "world.sqlite3";
};

TEST_F(SandboxProgramWithAWorldTest, WhatItAnsweredOutlivesAKillAndTheNextStartReadsThatWorldInsteadOfSeedingOne) {
    engine::testing::Harness harness;
    engine::clock::useRealTime();
    ASSERT_TRUE(pointTheClientAtIt());
    ASSERT_TRUE(program->awaitError("returning player: "));
    // Copied now, because the restart replaces the process object and the errors it collected.
    const std::string takeOver = takeOverLine();
    const std::vector<OwnerCall> completed{{Callback::Completed, 1}};
    ASSERT_EQ(clientCalls<HomeApi::Register>([](HomeApi::Register& request) { request.sendRequest("Kept", 2); }),
              completed);
    ASSERT_EQ(clientCalls<HomeApi::Login>([](HomeApi::Login& request) { request.sendRequest(); }), completed);
    // Killed the moment the login is answered, with no chance to write anything on the way out.
    ASSERT_TRUE(program->kill());
    {
        // The test opens the file itself while no program runs on it. The block closes world and
        // store before the restart, the world first because it holds a pointer to the store.
        sandbox::WorldStore store(worldFile.string());
        sandbox::World world(1, &store);
        const sandbox::PlayerRecord* kept = world.findPlayer(kiv::SaveDataManager::getInstance()->getUserId());
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->name, "Kept");
        EXPECT_EQ(kept->accountId, kiv::SaveDataManager::getInstance()->getAccountId());
        // The session was issued by the last request before the kill, so finding it here shows
        // that it was stored by the time the answer was received.
        EXPECT_EQ(kept->sessionId, kiv::SaveDataManager::getInstance()->getSessionId());
    }

    // Started again on the file: the same returning player, and the client's account still signs in.
    fs::remove(portFile);
    program = std::make_unique<testsupport::SandboxProcess>(KIV_SANDBOX_PROGRAM, directory,
                                                            std::vector<std::string>{"--world", worldFile.string()});
    ASSERT_TRUE(program->started()) << program->errorsSoFar();
    ASSERT_TRUE(program->awaitError("returning player: "));
    // A newly seeded world would not have to name the same player, so equal lines show that the
    // stored one was read.
    EXPECT_EQ(takeOverLine(), takeOver);
    ASSERT_TRUE(pointTheClientAtIt());
    EXPECT_EQ(clientCalls<HomeApi::Login>([](HomeApi::Login& request) { request.sendRequest(); }), completed);
}

TEST(SandboxProgramWorldFileTest, AFileThatIsNoWorldEndsTheProgramWithItsReason) {
    e2etest::TemporaryDirectory temporary;
    const fs::path notAWorld = temporary.path() / "notes.txt";
    std::ofstream(notAWorld) << "not a world\n";
    // The order of the redirections matters: standard error is first joined to the pipe, then
    // standard output alone is discarded. Reversed, both would be discarded and the pipe would
    // stay empty.
    const std::string command = std::string("'") + KIV_SANDBOX_PROGRAM + "' --world '" + notAWorld.string() +
                                "' </dev/null 2>&1 >/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string errors;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) errors += buffer.data();
    const int status = ::pclose(pipe);
    // A status of 1 counts only after a normal exit; death by a signal fails the check.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    // Whole-text equality also rules out any further line on standard error.
    EXPECT_EQ(errors, "kiv_sandbox: world file " + notAWorld.string() + " is not an SQLite database\n");
    // The rejected file must be left exactly as it was.
    EXPECT_EQ(e2etest::readText(notAWorld), "not a world\n");
}

}  // namespace
