/*
 * Builds the popup with the argument-free create(), so its delegate, guild and member are still
 * unset after loading.
 */
#include "Classes/Guild/TeamLeaderChangePopupLayerLoader.h"

#include "Classes/NewLoader.h"

TeamLeaderChangePopupLayerLoader* TeamLeaderChangePopupLayerLoader::loader() { return kiv::newLoader<TeamLeaderChangePopupLayerLoader>(); }

TeamLeaderChangePopupLayer* TeamLeaderChangePopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamLeaderChangePopupLayer::create(); }
