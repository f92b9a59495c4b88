/*
 * Lets layouts create deck pages; the parent and reader are not used.
 */
#include "Classes/DeckLayerNodeLoader.h"

#include "Classes/NewLoader.h"

DeckLayerNodeLoader* DeckLayerNodeLoader::loader() { return kiv::newLoader<DeckLayerNodeLoader>(); }

DeckLayerNode* DeckLayerNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return DeckLayerNode::create(); }
