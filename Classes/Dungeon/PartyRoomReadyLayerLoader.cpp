/*
 * Supplies the layout reader with a new PartyRoomReadyLayer; parent and reader are ignored, so the
 * room is set afterwards.
 */
#include "Classes/Dungeon/PartyRoomReadyLayerLoader.h"

#include "Classes/NewLoader.h"

PartyRoomReadyLayerLoader* PartyRoomReadyLayerLoader::loader() { return kiv::newLoader<PartyRoomReadyLayerLoader>(); }

PartyRoomReadyLayer* PartyRoomReadyLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return PartyRoomReadyLayer::create(); }
