/*
 * Lets the layout reader create the overlay through its own create(), ignoring parent and reader.
 */
#include "Classes/UnitMenu/MonsterExplainLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterExplainLayerLoader* MonsterExplainLayerLoader::loader() { return kiv::newLoader<MonsterExplainLayerLoader>(); }

MonsterExplainLayer* MonsterExplainLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return MonsterExplainLayer::create();
}
