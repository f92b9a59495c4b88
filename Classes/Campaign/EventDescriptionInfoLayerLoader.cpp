/*
 * Lets a layout contain the event card: the loader's createNode() builds an empty
 * EventDescriptionInfoLayer, which setContents fills later.
 */
#include "Classes/Campaign/EventDescriptionInfoLayerLoader.h"

#include "Classes/NewLoader.h"

EventDescriptionInfoLayerLoader* EventDescriptionInfoLayerLoader::loader() { return kiv::newLoader<EventDescriptionInfoLayerLoader>(); }

EventDescriptionInfoLayer* EventDescriptionInfoLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return EventDescriptionInfoLayer::create(); }
