/*
 * Creates PartyRoomJoinLayer nodes for layouts; a new one holds kNoRoomNumber until its opener
 * sets the room.
 */
#include "Classes/Dungeon/PartyRoomJoinLayerLoader.h"

#include "Classes/NewLoader.h"

PartyRoomJoinLayerLoader* PartyRoomJoinLayerLoader::loader() { return kiv::newLoader<PartyRoomJoinLayerLoader>(); }

PartyRoomJoinLayer* PartyRoomJoinLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return PartyRoomJoinLayer::create(); }
