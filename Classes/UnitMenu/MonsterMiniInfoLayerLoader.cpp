/*
 * Connects layouts to the popup: the layout reader gets the loader, whose createNode makes a fresh
 * MonsterMiniInfoLayer.
 */
#include "Classes/UnitMenu/MonsterMiniInfoLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterMiniInfoLayerLoader* MonsterMiniInfoLayerLoader::loader() { return kiv::newLoader<MonsterMiniInfoLayerLoader>(); }

MonsterMiniInfoLayer* MonsterMiniInfoLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return MonsterMiniInfoLayer::create();
}
