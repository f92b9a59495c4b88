/*
 * Connects the layout reader to the replace screen; whoever loads that layout must still call
 * setDeckIndex on the result.
 */
#include "Classes/UnitMenu/MonsterDeckReplaceLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterDeckReplaceLayerLoader* MonsterDeckReplaceLayerLoader::loader() { return kiv::newLoader<MonsterDeckReplaceLayerLoader>(); }

MonsterDeckReplaceLayer* MonsterDeckReplaceLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterDeckReplaceLayer::create(); }
