#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// kiv_sandbox run alone in a child process: its servers file in a directory of the caller's, its
// standard input a pipe the caller writes "switch" lines to, its standard error a file.
namespace testsupport {

class SandboxProcess {
public:
    // Starts the program with `--port-file DIRECTORY/servers.json` and the further arguments, and
    // waits until it has written the file; started() tells whether it did.
    SandboxProcess(const std::string& program, const std::filesystem::path& directory,
                   const std::vector<std::string>& arguments = {});
    // Stops the program if it still runs.
    ~SandboxProcess();

    bool started() const { return started_; }
    const std::filesystem::path& serversFile() const { return serversFile_; }

    // Writes lines to the program's standard input; false when they could not be written.
    bool sendCommands(const std::string& lines) const;
    void closeCommandInput();
    // What the program has written to its standard error so far.
    std::string errorsSoFar() const;
    // Waits until the program's standard error holds the text.
    bool awaitError(const std::string& text, double seconds = 10) const;
    // Sends SIGTERM and waits; true when the program then ended with status 0.
    bool stop();
    // Sends SIGKILL, as a crash or the system would end it, and waits; true when that ended it.
    bool kill();

    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

private:
    // The program's wait status once the signal has ended it; nullopt when it was not running.
    std::optional<int> signalAndWait(int signal);

    std::filesystem::path serversFile_;
    std::filesystem::path errorFile_;
    pid_t child_ = -1;
    int commandInput_ = -1;
    bool started_ = false;
};

}  // namespace testsupport
