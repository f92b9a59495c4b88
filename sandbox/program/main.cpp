/*
 * Runs the sandbox's servers as a console program. main() reads the command line, builds the
 * world, writes the servers file if one is asked for and prints the addresses. It then loops on
 * the main thread over queued work, typed commands and server ticks until a signal sets the stop
 * flag. The exit code is 0 for help or a normal stop, 1 when the world file or the servers file
 * fails, and 2 for a bad command line or secret.
 */
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "Classes/BuildSettings.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "sandbox/CommandReader.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxOptionsParser.h"
#include "sandbox/ServersFile.h"
#include "sandbox/SwitchCommand.h"

namespace {

// Set in a signal handler, where a volatile sig_atomic_t is one of the few things that may be
// written; the loop in main() polls it.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

// A "switch" line from standard input; every other line is refused with a note. The battle's
// and the room's switches apply to every player of the world.
void handleLine(const std::string& line, sandbox::Sandbox& world) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) return;
    const auto arguments = sandbox::SwitchCommand::argumentsOf(line);
    // A line that cannot be split into arguments and one that makes no valid switch both end as an
    // empty `parsed`, and so in the same usage note.
    const auto parsed = arguments ? sandbox::SwitchCommand::parse(*arguments) : std::nullopt;
    if (!parsed) {
        std::fprintf(stderr, "kiv_sandbox: %s\n", sandbox::SwitchCommand::kUsage);
        return;
    }
    sandbox::SwitchCommand::apply(*parsed, world.statusSwitch(), world.battle().switches(), world.room().switches(),
                                  sandbox::BattleSwitch::kEveryPlayer, &world.chat());
    std::fprintf(stderr, "%s\n", sandbox::SwitchCommand::describe(*parsed).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    sandbox::SandboxCommandLine line = sandbox::SandboxOptionsParser::parse(argc, argv, KIV_SANDBOX_RESOURCES);
    if (line.help) {
        std::fputs(sandbox::SandboxOptionsParser::usage(), stdout);
        return 0;
    }
    if (!line.error.empty()) {
        std::fprintf(stderr, "kiv_sandbox: %s\n%s", line.error.c_str(), sandbox::SandboxOptionsParser::usage());
        return 2;
    }
    // Without a file, the secret is the build's setting: the one the client signs with.
    line.options.secret = line.secretFile.empty() ? std::string(KIV_API_SIGNING_SECRET)
                                                  : sandbox::SandboxOptionsParser::readSecret(line.secretFile);
    if (line.options.secret.empty()) {
        std::fprintf(stderr, "kiv_sandbox: the secret file must hold 40 lower-case hex digits\n");
        return 2;
    }
    line.options.battleKeyPrefix = KIV_BATTLE_KEY_PREFIX;
    // Installed before the world is built: a signal during the start is remembered, and the loop
    // below then ends before its first pass.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    // Declared outside the try block because the world has to live until main() returns; the
    // references below point into it.
    std::unique_ptr<sandbox::Sandbox> started;
    try {
        started = std::make_unique<sandbox::Sandbox>(line.options);
    } catch (const sandbox::WorldStore::Failure& failure) {
        std::fprintf(stderr, "kiv_sandbox: %s\n", failure.what());
        return 1;
    }
    sandbox::Sandbox& world = *started;
    const sandbox::ServerDirectory& directory = world.directory();
    const sandbox::PlayerRecord& returning = world.world().returningPlayer();
    const sandbox::ServersFile::TakeOver takeOver{returning.userId, returning.inquiryToken};
    // A world may lack this account or the seeker's. The lookup then gives null, the value stays
    // empty, and no line about it is printed below.
    std::optional<sandbox::ServersFile::TakeOver> memberTakeOver;
    if (const sandbox::PlayerRecord* member = world.world().guildMemberAccount()) {
        memberTakeOver = sandbox::ServersFile::TakeOver{member->userId, member->inquiryToken};
    }
    std::optional<sandbox::ServersFile::TakeOver> seekerTakeOver;
    if (const sandbox::PlayerRecord* seeker = world.world().seekerAccount()) {
        seekerTakeOver = sandbox::ServersFile::TakeOver{seeker->userId, seeker->inquiryToken};
    }
    if (!line.portFile.empty() &&
        !sandbox::ServersFile::write(directory, world.gameHost(), line.portFile, takeOver, memberTakeOver,
                                     seekerTakeOver)) {
        std::fprintf(stderr, "kiv_sandbox: cannot write %s\n", line.portFile.c_str());
        return 1;
    }
    std::printf("game server %s\nasset server %s\nchat server ws://%s\nbattle server ws://%s\nroom server ws://%s\n",
                directory.gameUrl.c_str(), directory.assetBaseUrl.c_str(), directory.chatHost.c_str(),
                directory.battleHost.c_str(), directory.roomHost.c_str());
    // Standard output is buffered in full when it goes to a pipe, so without the flush a program
    // waiting for the addresses would see nothing while the loop runs.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", sandbox::ServersFile::describe(takeOver).c_str());
    if (memberTakeOver) std::fprintf(stderr, "%s\n", sandbox::ServersFile::describeMember(*memberTakeOver).c_str());
    if (seekerTakeOver) std::fprintf(stderr, "%s\n", sandbox::ServersFile::describeSeeker(*seekerTakeOver).c_str());
    world.world().setAnnouncer([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });

    // The end of standard input ends only the commands; the servers run until a signal.
    sandbox::CommandReader commands(STDIN_FILENO);
    engine::MainThreadQueue& queue = engine::MainThreadQueue::getInstance();
    while (!stopRequested) {
        // The 20 ms limit gives the stop flag, the typed commands and the ticks their turn even
        // when the queue stays empty.
        queue.waitForWork(std::chrono::milliseconds(20));
        queue.runPending();
        for (const std::string& line : commands.poll()) handleLine(line, world);
        // No frames run here: the battle server's clock is ticked by hand.
        world.battle().tick();
        world.room().tick();
        // Objects autoreleased in this pass are let go here; without frames to do it they would
        // pile up until the program ends.
        engine::AutoreleasePool::current().drain();
    }
    return 0;
}
