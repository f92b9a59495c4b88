#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// kiv_host run in a child process that a test talks to as a person at a terminal would: it writes
// commands to the host's standard input and reads its reports (the screen lines and dumps) as they
// come. The host plays against its own sandbox unless the arguments name a servers file; its data
// directory is the caller's.
namespace testsupport {

class HostProcess {
public:
    HostProcess(const std::string& program, const std::filesystem::path& dataHome,
                const std::vector<std::string>& arguments = {});
    // The host against the servers the file names (as kiv_sandbox --port-file writes it), with
    // the further arguments.
    static std::unique_ptr<HostProcess> againstServers(const std::string& program, const std::filesystem::path& dataHome,
                                                       const std::filesystem::path& serversFile,
                                                       const std::vector<std::string>& arguments = {});
    // Stops the host if it still runs.
    ~HostProcess();

    bool started() const { return child_ > 0; }
    pid_t pid() const { return child_; }
    bool send(const std::string& line) const;
    // Reads the host's output until it holds the text after the offset; false after the time.
    bool awaitOutput(const std::string& text, double seconds, std::size_t from = 0);
    const std::string& outputSoFar() const { return output_; }
    // What the host has written to its standard error so far: its own lines and the engine's log.
    std::string errorsSoFar() const;
    bool awaitError(const std::string& text, double seconds) const;
    // The screens the host has reported so far, in order.
    std::vector<std::string> screens() const;
    // A dump of the running tree, as "dump" prints it; empty when none came in time.
    std::string dump(double seconds = 10);
    // Closes the input and waits for the host to end; its exit status, or -1.
    int finish(double seconds = 30);
    // Sends SIGKILL, as a crash or the system would end the game, and waits; true when that
    // ended it. What it wrote before stays readable.
    bool kill();

    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

private:
    // Appends what the host has written; false once its output has ended.
    bool readAvailable(int waitMs);
    // The host's wait status once the signal has ended it; nullopt when it was not running.
    std::optional<int> signalAndWait(int signal);

    std::filesystem::path errorFile_;
    pid_t child_ = -1;
    int input_ = -1;
    int outputPipe_ = -1;
    std::string output_;
};

}  // namespace testsupport
