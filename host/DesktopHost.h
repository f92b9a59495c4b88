#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/CommandQueue.h"
#include "host/PopupReporter.h"
#include "host/ProgressReporter.h"
#include "host/ScreenReporter.h"
#include "sandbox/CommandReader.h"
#include "sandbox/Sandbox.h"
#include "sandbox/ServersFile.h"

// Starts the game as the device would (the JVM with the Android stand-ins, the application-init
// entry, the launch hook) and runs its frames on the real clock, taking commands from standard
// input.
class DesktopHost {
public:
    // Without a servers file the host plays against a sandbox of its own.
    explicit DesktopHost(std::string serversFile = "");

    // The process's exit status.
    int run(std::optional<long> frames);

private:
    bool start();
    bool connectServers();
    // False once the host should stop.
    bool handleCommands();

    std::string serversFile_;
    std::unique_ptr<sandbox::Sandbox> sandbox_;
    // The servers' returning player, for "home".
    std::optional<sandbox::ServersFile::TakeOver> takeOver_;
    sandbox::CommandReader input_;
    std::unique_ptr<CommandQueue> commands_;
    ScreenReporter screens_;
    PopupReporter popups_;
    ProgressReporter progress_;
    int exitStatus_ = 0;
    // Frames still to run after standard input has ended and every command has run, so the last
    // commands take effect.
    long framesAfterInputEnded_;
};
