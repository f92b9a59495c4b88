/*
 * Connects the layout reader to the deck edit screen: the reader asks the loader for nodes, and
 * createNode ignores both arguments.
 */
#include "Classes/UnitMenu/MonsterDeckEditLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterDeckEditLayerLoader* MonsterDeckEditLayerLoader::loader() { return kiv::newLoader<MonsterDeckEditLayerLoader>(); }

MonsterDeckEditLayer* MonsterDeckEditLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterDeckEditLayer::create(); }
