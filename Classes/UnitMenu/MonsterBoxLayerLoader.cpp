/*
 * Creates the loader and, for each node asked of it, a new MonsterBoxLayer, whatever the parent or
 * reader.
 */
#include "Classes/UnitMenu/MonsterBoxLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterBoxLayerLoader* MonsterBoxLayerLoader::loader() { return kiv::newLoader<MonsterBoxLayerLoader>(); }

MonsterBoxLayer* MonsterBoxLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return MonsterBoxLayer::create();
}
