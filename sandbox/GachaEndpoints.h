#pragma once

namespace sandbox {

class EndpointTable;

// The gacha paths: friend-point and rare-stone draws from the world's seeded random source, the
// gacha details and the recommended units.
class GachaEndpoints {
public:
    static void addTo(EndpointTable& table);
};

}  // namespace sandbox
