/*
 * Runs a program in a forked child, with its input and output on pipes and its standard error in a
 * file. Output reaches output_ only while a caller is inside a method that pumps the pipe through
 * readAvailable, and searches and dumps then work on that accumulated text. Errors are reread from
 * the file at each call and need no pumping. The child's id and both descriptors are -1 while
 * there is nothing behind them, so the ways of ending the host can follow one another.
 */
#include "tests/support/HostProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The dump ends with the banner layer, which is drawn above every scene.
constexpr const char* kDumpEnd = "\nNotificationLayer ";

// The cast is needed because a duration in double does not convert implicitly to the clock's
// integer ticks; 0.5 becomes half a second, not zero.
Clock::time_point deadlineAfter(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

HostProcess::HostProcess(const std::string& program, const fs::path& dataHome,
                         const std::vector<std::string>& arguments)
    : errorFile_(dataHome / "host-errors.txt") {
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // execv wants a null-terminated array of writable pointers. They point into words, which must
    // not change from here on.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int input[2];
    int output[2];
    // Close-on-exec, so that a host started later holds no end of this one's pipes.
    if (::pipe2(input, O_CLOEXEC) != 0) return;
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return;
    }
    const std::string home = dataHome.string();
    // The Java VM is never destroyed, so in a sanitizer build its own allocations would be reported
    // at exit; the host's are still checked.
    const std::string suppressions = (dataHome / "lsan.supp").string();
    std::ofstream(suppressions) << "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libz.so\n";
    const std::string leakOptions = "suppressions=" + suppressions;
    // The strings above are built before the fork, so the child finds them ready in its copy of
    // the memory.
    child_ = ::fork();
    if (child_ < 0) return;
    if (child_ == 0) {
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
        ::setenv("ENGINE_LOG_ECHO", "1", 1);
        ::setenv("LSAN_OPTIONS", leakOptions.c_str(), 1);
        const int errors = ::open(errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (errors >= 0) ::dup2(errors, STDERR_FILENO);
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        // The copies dup2 made do not inherit close-on-exec and so survive execv; the four
        // originals have done their work.
        for (int descriptor : {input[0], input[1], output[0], output[1]}) ::close(descriptor);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    // The parent has closed its copy of the output's write end, so a read reports the end of
    // output once the host is gone.
    input_ = input[1];
    outputPipe_ = output[0];
}

std::unique_ptr<HostProcess> HostProcess::againstServers(const std::string& program, const fs::path& dataHome,
                                                         const fs::path& serversFile,
                                                         const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"--servers", serversFile.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return std::make_unique<HostProcess>(program, dataHome, all);
}

HostProcess::~HostProcess() {
    signalAndWait(SIGTERM);
    if (outputPipe_ >= 0) ::close(outputPipe_);
}

std::optional<int> HostProcess::signalAndWait(int signal) {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    // To kill(), an id of -1 means every process it may signal and 0 the caller's own group, so
    // neither may get past this line.
    if (child_ <= 0) return std::nullopt;
    ::kill(child_, signal);
    int status = 0;
    ::waitpid(child_, &status, 0);
    // The id is free for reuse once the child is reaped; forgetting it keeps a later call from
    // signalling a stranger.
    child_ = -1;
    return status;
}

bool HostProcess::kill() {
    const std::optional<int> status = signalAndWait(SIGKILL);
    // Collects what was still in the pipe. The dead child's write end is closed, so poll returns
    // at once and read gives 0 after the last bytes, which ends the loop.
    while (readAvailable(0)) {
    }
    return status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL;
}

bool HostProcess::send(const std::string& line) const {
    const std::string text = line + "\n";
    return input_ >= 0 && ::write(input_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool HostProcess::readAvailable(int waitMs) {
    if (outputPipe_ < 0) return false;
    pollfd ready{outputPipe_, POLLIN, 0};
    // Nothing to read yet is not the end of output, so a timeout returns true and leaves it to the
    // caller to try again.
    if (::poll(&ready, 1, waitMs) <= 0) return true;
    std::array<char, 65536> buffer{};
    const ssize_t got = ::read(outputPipe_, buffer.data(), buffer.size());
    if (got <= 0) return false;
    output_.append(buffer.data(), static_cast<std::size_t>(got));
    return true;
}

bool HostProcess::awaitOutput(const std::string& text, double seconds, std::size_t from) {
    const Clock::time_point deadline = deadlineAfter(seconds);
    while (output_.find(text, from) == std::string::npos) {
        // Waiting in slices of at most 20 ms lets the deadline be checked between reads.
        if (Clock::now() > deadline || !readAvailable(20)) return output_.find(text, from) != std::string::npos;
    }
    return true;
}

std::string HostProcess::errorsSoFar() const {
    std::ifstream file(errorFile_);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool HostProcess::awaitError(const std::string& text, double seconds) const {
    const Clock::time_point deadline = deadlineAfter(seconds);
    while (errorsSoFar().find(text) == std::string::npos) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::vector<std::string> HostProcess::screens() const {
    std::vector<std::string> shown;
    std::istringstream lines(output_);
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 matches only at the start of the line; "screen:
        // Title" yields "Title", the prefix being 8 characters long.
        if (line.rfind("screen: ", 0) == 0) shown.push_back(line.substr(8));
    }
    return shown;
}

std::string HostProcess::dump(double seconds) {
    // Searching from here keeps the end of an earlier dump from being taken for the end of this
    // one.
    const std::size_t from = output_.size();
    if (!send("dump") || !awaitOutput(kDumpEnd, seconds, from)) return "";
    // The rest of the banner layer's line.
    awaitOutput("\n", 1, output_.find(kDumpEnd, from) + 1);
    return output_.substr(from);
}

int HostProcess::finish(double seconds) {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    const Clock::time_point deadline = deadlineAfter(seconds);
    while (child_ > 0) {
        // Reading while waiting keeps the pipe from filling up; a host blocked on a full pipe
        // could not exit.
        readAvailable(20);
        int status = 0;
        if (::waitpid(child_, &status, WNOHANG) == child_) {
            child_ = -1;
            while (readAvailable(0)) {
            }
            // An exit with status 3 gives 3, an end by a signal gives -1.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // child_ is kept on a timeout, so the destructor can still stop the host.
        if (Clock::now() > deadline) return -1;
    }
    return -1;
}

}  // namespace testsupport
