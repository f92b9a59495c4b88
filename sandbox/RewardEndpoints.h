#pragma once

namespace sandbox {

class EndpointTable;

// The present, mission and reward paths: the present box, opening one or all presents, the
// mission list and its rewards, present codes and the gratitude gift to a guild member.
class RewardEndpoints {
public:
    static void addTo(EndpointTable& table);
};

}  // namespace sandbox
