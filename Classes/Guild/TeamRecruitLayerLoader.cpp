/*
 * Gets its loader instance from kiv::newLoader and ignores both the parent and the reader when
 * creating a layer.
 */
#include "Classes/Guild/TeamRecruitLayerLoader.h"

#include "Classes/NewLoader.h"

TeamRecruitLayerLoader* TeamRecruitLayerLoader::loader() { return kiv::newLoader<TeamRecruitLayerLoader>(); }

TeamRecruitLayer* TeamRecruitLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamRecruitLayer::create(); }
