#pragma once

#include <optional>
#include <string>

#include "sandbox/ServerDirectory.h"

namespace sandbox {

// The file that names where servers listen: a JSON object with "game_url", "game_host",
// "asset_url", "pages_url", "chat_host", "battle_host", "room_host", "ca_file" and "asset_version".
// kiv_sandbox writes it; kiv_host reads it with --servers. Main thread only.
class ServersFile {
public:
    static bool write(const ServerDirectory& directory, const std::string& gameHost, const std::string& path);
    struct Contents {
        ServerDirectory directory;
        std::string gameHost;
    };
    // Nothing when the file cannot be read or lacks "game_host".
    static std::optional<Contents> read(const std::string& path);
};

}  // namespace sandbox
