#pragma once

#include <string>
#include <vector>

namespace sandbox {

// One present in a player's present box; the owner's user id and the creation time name it.
struct PresentRecord {
    long long createdAt = 0;
    long long expiredAt = 0;
    std::string title;
    std::string body;
    int coin = 0;
    int vc = 0;
    int friendPoint = 0;
    std::vector<int> unitIds;
    bool received = false;

    bool operator==(const PresentRecord&) const = default;
};

}  // namespace sandbox
