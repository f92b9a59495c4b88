/*
 * Creates PartyRoomPopupLayer nodes for layouts; the screen that opens one sets its delegate after
 * loading.
 */
#include "Classes/Dungeon/PartyRoomPopupLayerLoader.h"

#include "Classes/NewLoader.h"

PartyRoomPopupLayerLoader* PartyRoomPopupLayerLoader::loader() { return kiv::newLoader<PartyRoomPopupLayerLoader>(); }

PartyRoomPopupLayer* PartyRoomPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return PartyRoomPopupLayer::create(); }
