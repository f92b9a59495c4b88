#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// Runs the desktop host of the same build as a person at scripts/play would: its commands on its
// standard input, its data directory under a directory of the test's own.
namespace e2etest {

namespace fs = std::filesystem;

// A program of the same build: <build>/<folder>/<name> beside <build>/tests/.
inline fs::path buildProgram(const char* folder, const char* name) {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / folder / name;
}

inline std::string readText(const fs::path& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The lines of the host's report that name screens, in order.
inline std::vector<std::string> screensOf(const std::string& output) {
    std::vector<std::string> screens;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("screen: ", 0) == 0) screens.push_back(line.substr(8));
    }
    return screens;
}

struct HostRun {
    std::string output;  // the screen and progress reports
    std::string errors;
    int status = -1;
    bool killed = false;  // ended by SIGKILL
};

// The screens a run showed after its first home screen.
inline std::vector<std::string> screensAfterHome(const std::string& output) {
    const std::vector<std::string> shown = screensOf(output);
    const auto home = std::find(shown.begin(), shown.end(), "HomeLayer");
    return home == shown.end() ? std::vector<std::string>{} : std::vector<std::string>(home + 1, shown.end());
}
inline std::vector<std::string> screensAfterHome(const HostRun& run) { return screensAfterHome(run.output); }

// The lines of the dump after the host's report of the screen that name the layout member.
inline std::vector<std::string> dumpLinesOf(const std::string& output, const std::string& member,
                                            const std::string& screen) {
    std::vector<std::string> found;
    const std::size_t shown = output.find("screen: " + screen + "\n");
    if (shown == std::string::npos) return found;
    std::istringstream lines(output.substr(shown));
    for (std::string line; std::getline(lines, line);) {
        if (line.find("member=\"" + member + "\"") != std::string::npos) found.push_back(line);
    }
    return found;
}

// The text of the first of those lines (the label's, button's or switch's), empty when none.
inline std::string dumpTextOf(const std::string& output, const std::string& member, const std::string& screen) {
    const std::vector<std::string> lines = dumpLinesOf(output, member, screen);
    if (lines.empty()) return "";
    const std::size_t start = lines.front().find("text=\"");
    if (start == std::string::npos) return "";
    const std::size_t end = lines.front().find('"', start + 6);
    return lines.front().substr(start + 6, end - start - 6);
}

// The title, then the name entry's take-over of the pair, up to the login it leads to.
inline std::string takeOverOnTheNameEntry(int userId, const std::string& token) {
    return "tap nextButton\nwait TutorialInputNameLayer 120\ntap dataTransferItem\n"
           "type userIdInputNode " + std::to_string(userId) + "\ntype tokenInputNode " + token +
           "\ntap okButton\ntap button\n";
}

// The commands that take the returning player over on a new device and lead through the login
// bonuses to home.
inline std::string takeOverToHome(int userId, const std::string& token) {
    return takeOverOnTheNameEntry(userId, token) +
           "wait SpecialLoginBonusLayer 60\ntap okButton\nwait LoginBonusLayer 30\ntap okButton\nwait HomeLayer 30\n";
}

// Runs kiv_host with the arguments and `input` on its standard input; XDG_DATA_HOME is
// `dataHome`, so that runs given the same directory share the game's data.
inline HostRun runHost(const fs::path& dataHome, const std::string& arguments, const std::string& input,
                       int timeoutSeconds = 60) {
    const fs::path inputFile = dataHome / "input.txt";
    const fs::path errorFile = dataHome / "errors.txt";
    std::ofstream(inputFile) << input;
    // The Java VM is never destroyed, so in a sanitizer build its own allocations (and those of
    // the JDK's native libraries) would be reported at exit; the host's are still checked.
    const fs::path leakSuppressions = dataHome / "lsan.supp";
    std::ofstream(leakSuppressions) << "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libz.so\n";
    const std::string command = "XDG_DATA_HOME='" + dataHome.string() + "' LSAN_OPTIONS=suppressions='" +
                                leakSuppressions.string() + "' timeout " + std::to_string(timeoutSeconds) + " '" +
                                buildProgram("host", "kiv_host").string() + "' " + arguments + " < '" +
                                inputFile.string() + "' 2>'" + errorFile.string() + "'";
    HostRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = readText(errorFile);
    return run;
}

// Runs kiv_host with `input` on its standard input, as runHost does, and kills it with SIGKILL
// (a crash, or the system ending it) as soon as its standard output so far satisfies `killNow`,
// or when the time is up.
template <class KillNow>
HostRun runHostUntilKilled(const fs::path& dataHome, const std::string& input, KillNow&& killNow,
                           int timeoutSeconds = 60) {
    const fs::path inputFile = dataHome / "input.txt";
    const fs::path errorFile = dataHome / "errors.txt";
    std::ofstream(inputFile) << input;
    std::string program = buildProgram("host", "kiv_host").string();
    // Everything the child needs is made before the fork, which leaves it async-signal-safe calls.
    std::vector<std::string> environment = {"XDG_DATA_HOME=" + dataHome.string()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string(*entry).rfind("XDG_DATA_HOME=", 0) != 0) environment.emplace_back(*entry);
    }
    std::vector<char*> environmentPointers;
    for (std::string& entry : environment) environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);
    char* arguments[] = {program.data(), nullptr};
    const int inputDescriptor = ::open(inputFile.c_str(), O_RDONLY | O_CLOEXEC);
    const int errorDescriptor = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int output[2];
    if (inputDescriptor < 0 || errorDescriptor < 0 || ::pipe(output) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(inputDescriptor, STDIN_FILENO);
        ::dup2(errorDescriptor, STDERR_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::execve(program.c_str(), arguments, environmentPointers.data());
        ::_exit(127);
    }
    ::close(inputDescriptor);
    ::close(errorDescriptor);
    ::close(output[1]);
    HostRun run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    std::array<char, 4096> buffer{};
    bool killed = false;
    // `killNow` is asked every tenth of a second, with new output or without.
    while (!killed && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{output[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) > 0) {
            const ssize_t got = ::read(output[0], buffer.data(), buffer.size());
            if (got <= 0) break;
            run.output.append(buffer.data(), static_cast<std::size_t>(got));
        }
        killed = killNow(run.output);
    }
    ::kill(child, SIGKILL);
    ::close(output[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.killed = killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = readText(errorFile);
    return run;
}

// A fresh directory under the system's temporary one, removed with the object.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (fs::temp_directory_path() / "kiv-e2e-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryDirectory() {
        if (!path_.empty()) fs::remove_all(path_);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace e2etest
