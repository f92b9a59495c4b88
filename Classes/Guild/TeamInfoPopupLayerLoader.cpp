/*
 * Gives the layout reader bare popups; their guild is set later, after the layout is read.
 */
#include "Classes/Guild/TeamInfoPopupLayerLoader.h"

#include "Classes/NewLoader.h"

TeamInfoPopupLayerLoader* TeamInfoPopupLayerLoader::loader() { return kiv::newLoader<TeamInfoPopupLayerLoader>(); }

TeamInfoPopupLayer* TeamInfoPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamInfoPopupLayer::create(); }
