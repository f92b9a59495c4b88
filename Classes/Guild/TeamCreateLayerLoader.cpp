#include "Classes/Guild/TeamCreateLayerLoader.h"

#include "Classes/NewLoader.h"

TeamCreateLayerLoader* TeamCreateLayerLoader::loader() { return kiv::newLoader<TeamCreateLayerLoader>(); }

TeamCreateLayer* TeamCreateLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamCreateLayer::create(); }
