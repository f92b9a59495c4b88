#pragma once

#include <optional>
#include <string>

#include "sandbox/ServerDirectory.h"

namespace sandbox {

// The file that names where servers listen: a JSON object with "game_url", "game_host",
// "asset_url", "pages_url", "chat_host", "battle_host", "room_host", "ca_file" and "asset_version",
// and, when given, the sandbox's returning player as "takeover_user_id" and "takeover_token" and a
// member of that player's guild as "member_takeover_user_id" and "member_takeover_token" and the
// guildless seeker as "seeker_takeover_user_id" and "seeker_takeover_token" (fixtures
// of the sandbox for playing the take-over, not players' credentials). kiv_sandbox
// writes it (mode 0600); kiv_host reads it with --servers. Main thread only.
class ServersFile {
public:
    struct TakeOver {
        int userId = 0;
        std::string token;
    };
    static bool write(const ServerDirectory& directory, const std::string& gameHost, const std::string& path,
                      const std::optional<TakeOver>& takeOver = std::nullopt,
                      const std::optional<TakeOver>& memberTakeOver = std::nullopt,
                      const std::optional<TakeOver>& seekerTakeOver = std::nullopt);
    struct Contents {
        ServerDirectory directory;
        std::string gameHost;
        std::optional<TakeOver> takeOver;
        std::optional<TakeOver> memberTakeOver;
        std::optional<TakeOver> seekerTakeOver;
    };
    // Nothing when the file cannot be read or lacks "game_host".
    static std::optional<Contents> read(const std::string& path);
    // The line the sandbox's programs print the pair with on standard error.
    static std::string describe(const TakeOver& takeOver);
    static std::string describeMember(const TakeOver& memberTakeOver);
    static std::string describeSeeker(const TakeOver& seekerTakeOver);
};

}  // namespace sandbox
