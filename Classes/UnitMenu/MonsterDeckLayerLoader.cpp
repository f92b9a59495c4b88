/*
 * Connects the layout reader to the deck screen; createNode ignores its arguments and returns a
 * new layer.
 */
#include "Classes/UnitMenu/MonsterDeckLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterDeckLayerLoader* MonsterDeckLayerLoader::loader() { return kiv::newLoader<MonsterDeckLayerLoader>(); }

MonsterDeckLayer* MonsterDeckLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterDeckLayer::create(); }
