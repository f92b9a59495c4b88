/*
 * Rebuilds the shared WorldCollection from a dungeon dictionary. update() empties it, then reads
 * "normal" worlds through worldFromDictionary() and "special" areas directly, registering stages
 * in the collection as it goes. Nothing is merged, so data absent from the new dictionary is gone
 * afterwards.
 */
#include "Classes/DungeonWorld.h"

#include "Classes/DungeonWorldCollection.h"
#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace Dungeon {

bool World::worldFromDictionary(const engine::Dictionary* dictionary) {
    // Cleared before any check, so a failed read on a reused world leaves no old areas behind.
    areas.clear();
    const engine::Array* areaArray = dictionary != nullptr ? dictionary->getArray("areas") : nullptr;
    // A null dictionary makes areaArray null, and the || stops there before dictionary is
    // dereferenced.
    if (areaArray == nullptr || dictionary->getNumber("id") == nullptr || dictionary->getString("name") == nullptr ||
        dictionary->getString("description") == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d world without id, name, description or areas", __PRETTY_FUNCTION__,
                      __LINE__);
        return false;
    }
    id = dictionary->intValue("id");
    name = dictionary->stringValue("name");
    description = dictionary->stringValue("description");
    // An id of 3 gives "world_3.png".
    imageName = "world_" + std::to_string(id) + ".png";
    for (std::size_t i = 0; i < areaArray->count(); ++i) {
        // Entries that are not dictionaries are skipped; the rest keep their order.
        if (const engine::Dictionary* areaDictionary = areaArray->getDictionary(i)) {
            areas.push_back(Area::areaFromDictionary(areaDictionary));
        }
    }
    return true;
}

void World::update(const engine::Dictionary* dictionary) {
    WorldCollection* collection = WorldCollection::getInstance();
    collection->stages.clear();
    collection->worlds.clear();
    collection->specialAreas.clear();
    // The clearing above has already happened, so a null dictionary leaves the collection empty.
    if (dictionary == nullptr) {
        return;
    }
    if (const engine::Array* normal = dictionary->getArray("normal")) {
        for (std::size_t i = 0; i < normal->count(); ++i) {
            World world;
            world.worldFromDictionary(normal->getDictionary(i));
            // This stands in for the return value: a failed read leaves areas empty, as does a
            // valid world without areas.
            if (world.areas.empty()) {
                continue;
            }
            for (const Area& area : world.areas) {
                collection->addStages(area.normalStages);
                collection->addStages(area.hardStages);
            }
            // The move comes last because it gives away the areas that the loop above reads.
            collection->worlds.push_back(std::move(world));
        }
    }
    if (const engine::Array* special = dictionary->getArray("special")) {
        for (std::size_t i = 0; i < special->count(); ++i) {
            const engine::Dictionary* areaDictionary = special->getDictionary(i);
            if (areaDictionary == nullptr) {
                continue;
            }
            Area area = Area::areaFromDictionary(areaDictionary);
            // Set here because it depends on the array the area came from, and before the area is
            // moved into the collection.
            area.isSpecial = true;
            collection->addStages(area.normalStages);
            collection->specialAreas.push_back(std::move(area));
        }
    }
}

}  // namespace Dungeon
