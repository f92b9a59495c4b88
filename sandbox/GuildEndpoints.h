#pragma once

namespace sandbox {

class EndpointTable;

// The guild paths: creating, finding and joining guilds, the leader's tools, the tower, scout
// offers from the guild's side, the recommended guild and the ranking. The leader's tools are
// refused to anyone but the guild's leader.
class GuildEndpoints {
public:
    static void addTo(EndpointTable& table);
};

}  // namespace sandbox
