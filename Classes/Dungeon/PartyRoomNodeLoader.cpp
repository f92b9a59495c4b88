/*
 * Creates PartyRoomNode slots for layouts; a new slot's children are bound later, by member name.
 */
#include "Classes/Dungeon/PartyRoomNodeLoader.h"

#include "Classes/NewLoader.h"

PartyRoomNodeLoader* PartyRoomNodeLoader::loader() { return kiv::newLoader<PartyRoomNodeLoader>(); }

PartyRoomNode* PartyRoomNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return PartyRoomNode::create(); }
