#pragma once

namespace engine {
class Dictionary;
}  // namespace engine

namespace sandbox {

class EndpointTable;
struct EndpointCall;

// The raid event's paths (its state with the reward tables, and the collection of the rewards
// reached), and what other answers say of it.
class RaidEndpoints {
public:
    static void addTo(EndpointTable& table);
    // After a cleared battle that finds a raid boss: the battle opened for the player's guild, as
    // the result's "raid"; null while the event does not run.
    static engine::Dictionary* findRaid(EndpointCall& call);
    // The count of raid battles open to the player as "raid"; nothing when there is no event.
    static void addOpenRaidCount(EndpointCall& call, engine::Dictionary* answer);
};

}  // namespace sandbox
