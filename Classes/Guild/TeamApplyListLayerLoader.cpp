/*
 * Supplies the loader through which a layout gets its TeamApplyListLayer; parent and reader are
 * ignored.
 */
#include "Classes/Guild/TeamApplyListLayerLoader.h"

#include "Classes/NewLoader.h"

TeamApplyListLayerLoader* TeamApplyListLayerLoader::loader() { return kiv::newLoader<TeamApplyListLayerLoader>(); }

TeamApplyListLayer* TeamApplyListLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamApplyListLayer::create(); }
