#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The host program of the same build: <build>/host/kiv_host beside <build>/tests/.
fs::path hostProgram() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "host" / "kiv_host"; }

struct HostRun {
    std::string output;
    std::string errors;
    int status = -1;
};

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(hostProgram())) << hostProgram();
        std::string pattern = (fs::temp_directory_path() / "kiv-host-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataHome = pattern;
    }
    void TearDown() override { fs::remove_all(dataHome); }

    static void writeText(const fs::path& path, const std::string& text) {
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }

    // Runs the host with `input` on its standard input and the data directory under dataHome.
    HostRun runHost(const std::string& arguments, const std::string& input) {
        const fs::path inputFile = dataHome / "input.txt";
        const fs::path errorFile = dataHome / "errors.txt";
        writeText(inputFile, input);
        // The Java VM is never destroyed, so in a sanitizer build its own allocations (and those
        // of the JDK's native libraries) would be reported at exit; the host's are still checked.
        const fs::path leakSuppressions = dataHome / "lsan.supp";
        writeText(leakSuppressions, "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libz.so\n");
        const std::string command = "XDG_DATA_HOME='" + dataHome.string() + "' LSAN_OPTIONS=suppressions='" +
                                    leakSuppressions.string() + "' timeout 60 '" + hostProgram().string() + "' " +
                                    arguments + " < '" + inputFile.string() + "' 2>'" + errorFile.string() + "'";
        HostRun run;
        std::FILE* pipe = ::popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
        const int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::FILE* errors = std::fopen(errorFile.c_str(), "r");
        if (errors != nullptr) {
            while (std::fgets(buffer.data(), buffer.size(), errors) != nullptr) run.errors += buffer.data();
            std::fclose(errors);
        }
        return run;
    }

    fs::path dataHome;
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
}

TEST_F(DesktopHostTest, RefusesAnArgumentItDoesNotKnow) {
    EXPECT_EQ(runHost("--frames many", "").status, 2);
    EXPECT_EQ(runHost("--fast", "").status, 2);
}

}  // namespace
