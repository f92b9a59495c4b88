/*
 * Starts a program in a child process, with a pipe as its standard input and a file for its
 * errors, and takes the appearance of the servers file as the sign that it is ready. Both ways of
 * ending it close the pipe, send a signal, reap the child and forget its id, so a second stop or
 * kill finds nothing to do and returns false.
 */
#include "tests/support/SandboxProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace testsupport {

namespace fs = std::filesystem;

SandboxProcess::SandboxProcess(const std::string& program, const fs::path& directory,
                               const std::vector<std::string>& arguments)
    : serversFile_(directory / "servers.json"), errorFile_(directory / "sandbox-errors.txt") {
    std::vector<std::string> words = {program, "--port-file", serversFile_.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers refer to the strings in words, which must stay unchanged until the fork.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int input[2];
    if (::pipe(input) != 0) return;
    child_ = ::fork();
    if (child_ < 0) return;
    if (child_ == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        // Standard output is discarded, since callers read only the servers file and the errors.
        if (quiet >= 0) ::dup2(quiet, STDOUT_FILENO);
        const int errors = ::open(errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (errors >= 0) ::dup2(errors, STDERR_FILENO);
        ::dup2(input[0], STDIN_FILENO);
        ::close(input[0]);
        ::close(input[1]);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(input[0]);
    commandInput_ = input[1];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Looks every 20 ms for at most 20 seconds.
    while (!fs::exists(serversFile_) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    started_ = fs::exists(serversFile_);
}

SandboxProcess::~SandboxProcess() { stop(); }

bool SandboxProcess::sendCommands(const std::string& lines) const {
    // No newline is added, so the caller's text must carry its own; true means that one write took
    // all of it.
    return commandInput_ >= 0 && ::write(commandInput_, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
}

void SandboxProcess::closeCommandInput() {
    if (commandInput_ >= 0) ::close(commandInput_);
    // With -1 a second close does nothing and sendCommands returns false.
    commandInput_ = -1;
}

std::string SandboxProcess::errorsSoFar() const {
    std::ifstream file(errorFile_);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool SandboxProcess::awaitError(const std::string& text, double seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (errorsSoFar().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::optional<int> SandboxProcess::signalAndWait(int signal) {
    closeCommandInput();
    // A negative or zero id would make kill() address a whole set of processes.
    if (child_ <= 0) return std::nullopt;
    ::kill(child_, signal);
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
    return status;
}

bool SandboxProcess::stop() {
    const std::optional<int> status = signalAndWait(SIGTERM);
    // Being ended by the signal itself counts as false; the program has to catch SIGTERM and exit
    // with 0.
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

bool SandboxProcess::kill() {
    const std::optional<int> status = signalAndWait(SIGKILL);
    return status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL;
}

}  // namespace testsupport
