#include <csignal>
#include <cstdio>
#include <string>

#include "Classes/BuildSettings.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxOptionsParser.h"
#include "sandbox/ServersFile.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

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
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    sandbox::Sandbox world(line.options);
    const sandbox::ServerDirectory& directory = world.directory();
    if (!line.portFile.empty() && !sandbox::ServersFile::write(directory, world.gameHost(), line.portFile)) {
        std::fprintf(stderr, "kiv_sandbox: cannot write %s\n", line.portFile.c_str());
        return 1;
    }
    std::printf("game server %s\nasset server %s\nchat server ws://%s\nbattle server ws://%s\n",
                directory.gameUrl.c_str(), directory.assetBaseUrl.c_str(), directory.chatHost.c_str(),
                directory.battleHost.c_str());
    std::fflush(stdout);

    engine::MainThreadQueue& queue = engine::MainThreadQueue::getInstance();
    while (!stopRequested) {
        queue.waitForWork(std::chrono::milliseconds(20));
        queue.runPending();
        // No frames run here: the battle server's clock is ticked by hand.
        world.battle().tick();
        engine::AutoreleasePool::current().drain();
    }
    return 0;
}
