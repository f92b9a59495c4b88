/*
 * Lets a layout have the event page as a node: createNode() makes an unfilled
 * EventDescriptionLayer.
 */
#include "Classes/Campaign/EventDescriptionLayerLoader.h"

#include "Classes/NewLoader.h"

EventDescriptionLayerLoader* EventDescriptionLayerLoader::loader() { return kiv::newLoader<EventDescriptionLayerLoader>(); }

EventDescriptionLayer* EventDescriptionLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return EventDescriptionLayer::create(); }
