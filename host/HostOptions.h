#pragma once

#include <optional>
#include <string>

// What the host was asked to do on its command line.
struct HostOptions {
    // Run this many frames and exit; without it, run until standard input ends.
    std::optional<long> frames;
    bool help = false;
    // Set when the command line cannot be understood.
    std::string error;

    static HostOptions parse(int argc, char** argv);
    static const char* usage();
};
