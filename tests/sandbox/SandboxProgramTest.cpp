#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/API/ApiSettings.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/GameSettings.h"
#include "Classes/KivMasterDataManager.h"
#include "engine/network/TlsSettings.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "sandbox/ServersFile.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace sandboxtest;

// kiv_sandbox run alone in a child process, with the client's secret in a private file, or
// with none, when it signs with the build's setting.
class SandboxProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kiv-sandbox-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        const fs::path secret = directory / "secret";
        {
            std::ofstream file(secret);
            file << ApiSettings::signingSecret() << "\n";
        }
        ::chmod(secret.c_str(), 0600);
        portFile = directory / "servers.json";
        errorFile = directory / "stderr.txt";
        int input[2];
        ASSERT_EQ(::pipe(input), 0);
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet >= 0) ::dup2(quiet, STDOUT_FILENO);
            const int errors = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (errors >= 0) ::dup2(errors, STDERR_FILENO);
            ::dup2(input[0], STDIN_FILENO);
            ::close(input[0]);
            ::close(input[1]);
            if (withSecretFile) {
                ::execl(KIV_SANDBOX_PROGRAM, KIV_SANDBOX_PROGRAM, "--secret-file", secret.c_str(), "--port-file",
                        portFile.c_str(), static_cast<char*>(nullptr));
            } else {
                ::execl(KIV_SANDBOX_PROGRAM, KIV_SANDBOX_PROGRAM, "--port-file", portFile.c_str(),
                        static_cast<char*>(nullptr));
            }
            ::_exit(127);
        }
        ::close(input[0]);
        commandInput = input[1];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(portFile) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(fs::exists(portFile));
    }
    void TearDown() override {
        closeCommandInput();
        if (child > 0) {
            ::kill(child, SIGTERM);
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        fs::remove_all(directory);
    }

    // The host with its data directory under ours; its standard output and error.
    std::string runHost(const std::string& arguments, const std::string& input = "") {
        const fs::path inputFile = directory / "input.txt";
        std::ofstream(inputFile) << input;
        // The Java VM is never destroyed, so a sanitizer build would report its own allocations.
        const fs::path leakSuppressions = directory / "lsan.supp";
        std::ofstream(leakSuppressions) << "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libz.so\n";
        const std::string command = "XDG_DATA_HOME='" + directory.string() + "' LSAN_OPTIONS=suppressions='" +
                                    leakSuppressions.string() + "' timeout 60 '" KIV_HOST_PROGRAM "' " + arguments +
                                    " < '" + inputFile.string() + "' 2>&1";
        std::string output;
        std::FILE* pipe = ::popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
        const int status = ::pclose(pipe);
        hostStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return output;
    }

    // The client's production environment at the program's game server, trusting its certificate.
    bool pointTheClientAtIt() const {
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
        EXPECT_TRUE(engine::testing::pumpUntil([&] { return !owner.calls.empty(); }, 15));
        versionCheck->setDelegate(nullptr);
        versionCheck->release();
        return owner.calls;
    }

    // Writes lines to the program's standard input.
    void sendCommands(const std::string& lines) const {
        ASSERT_EQ(::write(commandInput, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }
    void closeCommandInput() {
        if (commandInput >= 0) ::close(commandInput);
        commandInput = -1;
    }
    // What the program has written to its standard error so far.
    std::string errorsSoFar() const {
        std::ifstream file(errorFile);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    // Waits until the program's standard error holds the text.
    bool awaitError(const std::string& text) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (errorsSoFar().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    bool withSecretFile = true;
    fs::path directory;
    fs::path portFile;
    fs::path errorFile;
    int commandInput = -1;
    pid_t child = -1;
    int hostStatus = -1;
};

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
    EXPECT_FALSE(kiv::KivMasterDataManager::masters.empty());
}

TEST_F(SandboxProgramTest, TheHostPlaysAgainstTheServersOfTheFileOrElseItsOwnSandbox) {
    engine::testing::Harness harness;
    const auto servers = sandbox::ServersFile::read(portFile.string());
    ASSERT_TRUE(servers.has_value());
    const std::string withFile = runHost("--frames 10 --servers '" + portFile.string() + "'");
    EXPECT_EQ(hostStatus, 0);
    ASSERT_TRUE(servers->takeOver.has_value());
    EXPECT_EQ(withFile.find(servers->takeOver->token), std::string::npos) << withFile;
    EXPECT_NE(withFile.find("servers: Production at " + servers->directory.gameUrl + "\n"), std::string::npos) << withFile;
    EXPECT_EQ(withFile.find("sandbox:"), std::string::npos) << withFile;

    const std::string embedded = runHost("--frames 10");
    EXPECT_EQ(hostStatus, 0);
    const std::string prefix = "sandbox: game server https://127.0.0.1:";
    const std::size_t line = embedded.find(prefix);
    ASSERT_NE(line, std::string::npos) << embedded;
    const std::string url = embedded.substr(line + 21, embedded.find('\n', line) - line - 21);
    EXPECT_NE(url, servers->directory.gameUrl);
    EXPECT_NE(embedded.find("servers: Production at " + url + "\n"), std::string::npos) << embedded;

    EXPECT_EQ(runHost("--servers '" + (directory / "missing.json").string() + "'").find("servers:"), std::string::npos);
    EXPECT_NE(hostStatus, 0);
}

TEST_F(SandboxProgramTest, TheSwitchCommandSetsTheFailuresOfTheHostsOwnSandboxOnly) {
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
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto servers = sandbox::ServersFile::read(portFile.string());
    ASSERT_TRUE(servers.has_value());
    ASSERT_TRUE(servers->takeOver.has_value());
    EXPECT_GT(servers->takeOver->userId, 0);
    EXPECT_FALSE(servers->takeOver->token.empty());
    EXPECT_FALSE(servers->directory.pagesBaseUrl.empty());
    EXPECT_TRUE(awaitError("takeover_user_id " + std::to_string(servers->takeOver->userId) + " takeover_token " +
                           servers->takeOver->token + "\n"))
        << errorsSoFar();
}

TEST_F(SandboxProgramWithTheBuildSecretTest, SwitchLinesOnItsInputTakeEffectAndTheInputsEndDoesNotStopIt) {
    sendCommands("switch /ver body -2\nswitch /ver sideways\n");
    closeCommandInput();
    ASSERT_TRUE(awaitError("switch: /ver answers 200 with status -2\n")) << errorsSoFar();
    EXPECT_TRUE(awaitError("kiv_sandbox: switch needs PATH")) << errorsSoFar();

    engine::testing::Harness harness;
    engine::clock::useRealTime();
    ASSERT_TRUE(pointTheClientAtIt());
    EXPECT_EQ(versionCheckCalls(), (std::vector<OwnerCall>{{Callback::Failed, -2}}));
}

}  // namespace
