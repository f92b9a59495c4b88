#pragma once

#include <string>
#include <vector>

namespace sandbox {

// One mission of a player. Statuses as the client reads them: 0 reward waiting, 1 in progress,
// 10 reward received.
struct MissionRecord {
    static constexpr int kRewardWaiting = 0;
    static constexpr int kInProgress = 1;
    static constexpr int kReceived = 10;

    int id = 0;
    std::string kind;  // "stage", "level", "login", "chat", ...
    std::string description;
    int threshold = 1;
    int progress = 0;
    int status = kInProgress;
    int vc = 0;
    int coin = 0;
    int material = 0;
    std::vector<int> unitIds;
    int stageId = 0;  // the stage of a "stage" mission

    bool operator==(const MissionRecord&) const = default;
};

}  // namespace sandbox
