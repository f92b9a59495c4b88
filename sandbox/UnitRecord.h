#pragma once

namespace sandbox {

// One unit in a player's box, as the server keeps it.
struct UnitRecord {
    int id = 0;  // master id
    int xp = 0;
    int skillLv = 1;
    int actionXp = 0;
    int characterId = 1;  // nature

    bool operator==(const UnitRecord&) const = default;
};

}  // namespace sandbox
