/*
 * Lets the layout reader create the detail layer through its own create(), ignoring parent and
 * reader.
 */
#include "Classes/UnitMenu/MonsterInfoLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterInfoLayerLoader* MonsterInfoLayerLoader::loader() { return kiv::newLoader<MonsterInfoLayerLoader>(); }

MonsterInfoLayer* MonsterInfoLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return MonsterInfoLayer::create();
}
