#pragma once

namespace sandbox {

class EndpointTable;

// The paths about other players and scout offers from the player's side: the player search, the
// scout profile, sending, listing, accepting and refusing offers, and player summaries.
class PlayerEndpoints {
public:
    static void addTo(EndpointTable& table);
};

}  // namespace sandbox
