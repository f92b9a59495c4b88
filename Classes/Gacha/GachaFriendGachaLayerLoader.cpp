/*
 * Gives the layout system a loader whose createNode returns a new layer, ignoring the parent and
 * reader.
 */
#include "Classes/Gacha/GachaFriendGachaLayerLoader.h"

#include "Classes/NewLoader.h"

GachaFriendGachaLayerLoader* GachaFriendGachaLayerLoader::loader() { return kiv::newLoader<GachaFriendGachaLayerLoader>(); }

GachaFriendGachaLayer* GachaFriendGachaLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return GachaFriendGachaLayer::create(); }
