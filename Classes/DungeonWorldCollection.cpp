/*
 * Keeps the adventure map in one object made on first use and looks up its parts by id. Worlds and
 * areas are found by linear search and handed out as pointers into the vectors, while stages come
 * from a map and are returned as copies.
 */
#include "Classes/DungeonWorldCollection.h"

#include "engine/base/SingletonRegistry.h"

namespace Dungeon {

WorldCollection* WorldCollection::_worldCollection = nullptr;

WorldCollection* WorldCollection::getInstance() {
    if (_worldCollection == nullptr) {
        _worldCollection = new WorldCollection();
        // The name must match the one destroyInstance removes.
        engine::SingletonRegistry::add("Dungeon::WorldCollection", &WorldCollection::destroyInstance);
    }
    return _worldCollection;
}

void WorldCollection::destroyInstance() {
    delete _worldCollection;
    _worldCollection = nullptr;
    engine::SingletonRegistry::remove("Dungeon::WorldCollection");
}

World* WorldCollection::findWorld(int worldId) {
    for (World& world : worlds) {
        if (world.id == worldId) {
            return &world;
        }
    }
    return nullptr;
}

Area* WorldCollection::findArea(int areaId) {
    for (World& world : worlds) {
        for (Area& area : world.areas) {
            if (area.id == areaId) {
                return &area;
            }
        }
    }
    for (Area& area : specialAreas) {
        if (area.id == areaId) {
            return &area;
        }
    }
    return nullptr;
}

// Special areas are not searched, so an area that findArea finds there gives -1 here.
int WorldCollection::findWorldIdFromAreaId(int areaId) const {
    for (const World& world : worlds) {
        for (const Area& area : world.areas) {
            if (area.id == areaId) {
                return world.id;
            }
        }
    }
    return -1;
}

Stage WorldCollection::findStage(int stageId) const {
    const auto found = stages.find(stageId);
    return found != stages.end() ? found->second : Stage();
}

void WorldCollection::addStages(const std::vector<Stage>& newStages) {
    for (const Stage& stage : newStages) {
        // emplace leaves an existing id untouched: with stage 7 already stored, a second stage 7
        // is dropped.
        stages.emplace(stage.id, stage);
    }
}

}  // namespace Dungeon
