/*
 * Turns the command line into an exit code: 0 for help, which wins over a bad option, 2 for a bad
 * option, else what the host's run returns.
 */
#include <cstdio>

#include "host/DesktopHost.h"
#include "host/HostOptions.h"

int main(int argc, char** argv) {
    const HostOptions options = HostOptions::parse(argc, argv);
    if (options.help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "kiv_host: %s\n%s", options.error.c_str(), HostOptions::usage());
        return 2;
    }
    DesktopHost host(options.serversFile);
    return host.run(options.frames);
}
