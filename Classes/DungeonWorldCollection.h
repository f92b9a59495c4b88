#pragma once

#include <map>
#include <vector>

#include "Classes/DungeonArea.h"
#include "Classes/DungeonStage.h"
#include "Classes/DungeonWorld.h"

namespace Dungeon {

// The player's adventure map: the normal worlds, the special areas and every stage of both by
// id. Pointers into it stay valid only until the next World::update. Main thread only.
class WorldCollection {
public:
    std::vector<World> worlds;
    // Stages of every world and the normal stages of the special areas; the first stage stored
    // under an id stays.
    std::map<int, Stage> stages;
    std::vector<Area> specialAreas;

    static WorldCollection* getInstance();
    // The game keeps the one collection for the whole process; tests start afresh with this.
    static void destroyInstance();

    // Null when no world has that id.
    World* findWorld(int worldId);
    // The area among the worlds' areas, then among the special areas; null when none.
    Area* findArea(int areaId);
    // -1 when no world holds that area.
    int findWorldIdFromAreaId(int areaId) const;
    // A copy of the stage, or a default stage when the id is unknown.
    Stage findStage(int stageId) const;

    void addStages(const std::vector<Stage>& newStages);

private:
    WorldCollection() = default;
    static WorldCollection* _worldCollection;
};

}  // namespace Dungeon
