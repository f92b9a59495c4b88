#include "Classes/Guild/TeamEditConditionLayerLoader.h"

#include "Classes/NewLoader.h"

TeamEditConditionLayerLoader* TeamEditConditionLayerLoader::loader() { return kiv::newLoader<TeamEditConditionLayerLoader>(); }

TeamEditConditionLayer* TeamEditConditionLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamEditConditionLayer::create(); }
