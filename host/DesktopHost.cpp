/*
 * Brings up the game in a desktop process and steps it frame by frame, feeding it commands read
 * from standard input. Start-up prepares a private data directory, the embedded Java VM, the file
 * paths and the servers before the application launches, and a failure in one of the checked steps
 * ends the run with status 1. From the second frame callback on, the reporters are updated first
 * and then newly read lines join the command queue, which runs what it can. The loop ends at the
 * frame limit, when a command gives up, or, without a limit, some frames after input has ended and
 * the queue is empty.
 */
#include "host/DesktopHost.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "android/EngineAppInit.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RealClock.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "host/ServerWiring.h"

namespace {

constexpr long kGraceFrames = 60;

// The game's own directory under $XDG_DATA_HOME, else under ~/.local/share; "" when neither
// is known.
std::string writableDirectory() {
    // A relative or empty value is passed over like an unset one, so the result does not depend on
    // the working directory.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/kiv";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/kiv";
    return "";
}

// Creates the directory and its missing parents; the game's own directory gets mode 0700.
bool makePrivateDirectory(const std::string& path) {
    // The search starts at index 1 to skip the root slash: "/a/b/kiv" makes "/a", then "/a/b", and
    // leaves the last part to the stricter steps below. A parent that exists keeps its mode.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string parent = path.substr(0, slash);
        if (::mkdir(parent.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // EEXIST also covers a file, a link or another user's directory, so the entry itself is
    // examined; lstat does not follow a link, which therefore fails S_ISDIR.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return false;
    // mkdir leaves the mode of an existing directory alone, so it is set here.
    return ::chmod(path.c_str(), 0700) == 0;
}

}  // namespace

DesktopHost::DesktopHost(std::string serversFile)
    : serversFile_(std::move(serversFile)),
      input_(STDIN_FILENO),
      screens_(stdout),
      popups_(stdout),
      progress_(stdout),
      framesAfterInputEnded_(kGraceFrames) {}

int DesktopHost::run(std::optional<long> frames) {
    if (!start()) return 1;
    engine::RealClock clock;
    long ran = 0;
    clock.run([&] {
        // With a limit of 3, the callback returns true for ran 0, 1 and 2 and stops on its fourth
        // call; a limit of 0 stops at once.
        if (frames && ran >= *frames) return false;
        // Commands wait for the first frame, which shows the first screen.
        if (ran > 0) {
            progress_.update();
            screens_.update();
            popups_.update();
            // A count of frames runs whatever standard input does; a command that gave up ends it.
            if (!handleCommands() && (!frames || exitStatus_ != 0)) return false;
        }
        ++ran;
        return true;
    });
    // Reports a screen change made since the last update inside the loop.
    screens_.update();
    return exitStatus_;
}

bool DesktopHost::start() {
    const std::string writable = writableDirectory();
    if (writable.empty() || !makePrivateDirectory(writable)) {
        std::fprintf(stderr, "kiv_host: cannot make the game's data directory (set XDG_DATA_HOME or HOME)\n");
        return false;
    }
    if (!engine::jni::startEmbeddedJvm(KIV_HOST_CLASSPATH, KIV_HOST_NATIVES)) {
        std::fprintf(stderr, "kiv_host: cannot start the Java VM\n");
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(writable + "/");
    files->setDefaultResourceRootPath(KIV_HOST_RESOURCES);
    if (!connectServers()) return false;
    // The queue borrows the sandbox and takes the take-over pair, so connectServers must have
    // filled both first; with a servers file the pointer is null.
    commands_ = std::make_unique<CommandQueue>(sandbox_.get(), takeOver_);
    engineAppInit(engine::jni::getEnv());
    engine::Application::getInstance()->applicationDidFinishLaunching();
    return true;
}

bool DesktopHost::connectServers() {
    if (!serversFile_.empty()) {
        const auto contents = ServerWiring::useServersFile(serversFile_);
        if (!contents) {
            std::fprintf(stderr, "kiv_host: cannot read the servers file %s\n", serversFile_.c_str());
            return false;
        }
        takeOver_ = contents->takeOver;
    } else {
        sandbox_ = ServerWiring::startEmbedded(KIV_HOST_RESOURCES);
        if (!sandbox_) return false;
        std::fprintf(stderr, "sandbox: game server %s\n", sandbox_->directory().gameUrl.c_str());
        const sandbox::PlayerRecord& returning = sandbox_->world().returningPlayer();
        takeOver_ = sandbox::ServersFile::TakeOver{returning.userId, returning.inquiryToken};
        std::fprintf(stderr, "%s\n", sandbox::ServersFile::describe(*takeOver_).c_str());
    }
    // Standard output carries the screen reports alone.
    std::fprintf(stderr, "%s\n", ServerWiring::describe().c_str());
    return true;
}

bool DesktopHost::handleCommands() {
    for (const std::string& line : input_.poll()) commands_->push(line);
    if (const auto status = commands_->runReady()) {
        exitStatus_ = *status;
        return false;
    }
    if (!input_.ended() || !commands_->empty()) return true;
    // Counts down only while input has ended and no command waits: from 60, sixty calls return
    // true and the next returns false.
    return framesAfterInputEnded_-- > 0;
}
