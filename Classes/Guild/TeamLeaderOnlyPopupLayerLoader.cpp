/*
 * Gives the layout reader a new leader-only notice; its parent and reader play no part in making
 * it.
 */
#include "Classes/Guild/TeamLeaderOnlyPopupLayerLoader.h"

#include "Classes/NewLoader.h"

TeamLeaderOnlyPopupLayerLoader* TeamLeaderOnlyPopupLayerLoader::loader() { return kiv::newLoader<TeamLeaderOnlyPopupLayerLoader>(); }

TeamLeaderOnlyPopupLayer* TeamLeaderOnlyPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamLeaderOnlyPopupLayer::create(); }
