#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sandbox/Sandbox.h"
#include "sandbox/ServersFile.h"

// Points the game's selected server environment (and the static pages base) at the servers it is
// to play against: the sandbox embedded in the host (the default), or the servers a file names.
// Main thread only.
class ServerWiring {
public:
    // The file the embedded sandbox keeps its world in, in the game's data directory.
    static constexpr const char* kWorldFileName = "sandbox-world.sqlite3";

    // Starts the embedded sandbox on free ports, its world kept in the game's data directory (the
    // writable path, set before), and points the environment at it; null, with a line on
    // standard error, when the world's file cannot be used.
    static std::unique_ptr<sandbox::Sandbox> startEmbedded(const std::string& resources);
    // Reads the servers file (as kiv_sandbox --port-file writes it) and points the environment
    // at those servers; what it holds, nothing when it cannot be read.
    static std::optional<sandbox::ServersFile::Contents> useServersFile(const std::string& path);
    // One line that tells where the game's environment now points.
    static std::string describe();

private:
    static void pointAt(const std::string& gameHost, const std::string& pagesBase, const std::string& caFile);
};
