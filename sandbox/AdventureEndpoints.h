#pragma once

namespace sandbox {

class EndpointTable;

// The adventure paths: battle entry, result and MVP, the joinable battles, the chat-server
// address, party rooms and the areas and stages of the map.
class AdventureEndpoints {
public:
    static void addTo(EndpointTable& table);
};

}  // namespace sandbox
