#pragma once

#include <string>
#include <vector>

#include "Classes/DungeonArea.h"

namespace engine {
class Dictionary;
}

namespace Dungeon {

// A normal world: its areas in the order received. Copied by value.
class World {
public:
    int id = 0;
    std::string name;
    std::string description;
    std::vector<Area> areas;
    // "world_<id>.png"
    std::string imageName;

    // Replaces the whole content of the world collection with the "normal" worlds and the
    // "special" areas of a dungeon object. Worlds without areas are left out.
    static void update(const engine::Dictionary* dictionary);

    // Fills this world. False (the world left without areas) when "id", "name", "description" or
    // the array "areas" is missing or of another kind.
    bool worldFromDictionary(const engine::Dictionary* dictionary);
};

}  // namespace Dungeon
