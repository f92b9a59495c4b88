/*
 * Gives layouts the loader for number pad roots; createNode() uses neither argument and passes on
 * what PartyNumberEntryLayer::create() returns.
 */
#include "Classes/Dungeon/PartyNumberEntryLayerLoader.h"

#include "Classes/NewLoader.h"

PartyNumberEntryLayerLoader* PartyNumberEntryLayerLoader::loader() { return kiv::newLoader<PartyNumberEntryLayerLoader>(); }

PartyNumberEntryLayer* PartyNumberEntryLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return PartyNumberEntryLayer::create(); }
