/*
 * Gives layouts a loader whose createNode() returns the result of PartyDeckSelectLayer::create(),
 * using neither parent nor reader.
 */
#include "Classes/Dungeon/PartyDeckSelectLayerLoader.h"

#include "Classes/NewLoader.h"

PartyDeckSelectLayerLoader* PartyDeckSelectLayerLoader::loader() { return kiv::newLoader<PartyDeckSelectLayerLoader>(); }

PartyDeckSelectLayer* PartyDeckSelectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return PartyDeckSelectLayer::create(); }
