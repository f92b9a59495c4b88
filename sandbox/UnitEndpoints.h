#pragma once

namespace sandbox {

class EndpointTable;

// The unit paths: power-up, evolution, sale, the deck save, box expansion and the stamina refill.
class UnitEndpoints {
public:
    static void addTo(EndpointTable& table);
};

}  // namespace sandbox
