#pragma once

#include <optional>
#include <string>

// What the host was asked to do on its command line.
struct HostOptions {
    // Run this many frames and exit, whatever standard input does; without it, run until
    // standard input ends.
    std::optional<long> frames;
    // The servers to play against, as kiv_sandbox --port-file writes them; without it, the
    // host starts its own sandbox.
    std::string serversFile;
    bool help = false;
    // Set when the command line cannot be understood.
    std::string error;

    static HostOptions parse(int argc, char** argv);
    static const char* usage();
};
