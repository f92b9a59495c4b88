/*
 * Builds popup roots with the argument-free create(), ignoring the parent and reader that the
 * layout passes in.
 */
#include "Classes/Guild/TeamApplyPopupLayerLoader.h"

#include "Classes/NewLoader.h"

TeamApplyPopupLayerLoader* TeamApplyPopupLayerLoader::loader() { return kiv::newLoader<TeamApplyPopupLayerLoader>(); }

TeamApplyPopupLayer* TeamApplyPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamApplyPopupLayer::create(); }
