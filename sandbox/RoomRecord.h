#pragma once

namespace sandbox {

// A party room the world has handed out; its six-digit number names it.
struct RoomRecord {
    int stageId = 0;

    bool operator==(const RoomRecord&) const = default;
};

}  // namespace sandbox
