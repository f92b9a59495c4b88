/*
 * Lets layouts hold the sale screen: createNode() ignores its parent and reader and returns
 * whatever MonsterDisposalLayer::create() gives.
 */
#include "Classes/UnitMenu/MonsterDisposalLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterDisposalLayerLoader* MonsterDisposalLayerLoader::loader() { return kiv::newLoader<MonsterDisposalLayerLoader>(); }

MonsterDisposalLayer* MonsterDisposalLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterDisposalLayer::create(); }
