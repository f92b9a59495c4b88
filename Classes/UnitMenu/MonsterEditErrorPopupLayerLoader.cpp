/*
 * Connects the layout reader to the unfinished-deck popup; the node from createNode() has no
 * delegate until setDelegate() is called.
 */
#include "Classes/UnitMenu/MonsterEditErrorPopupLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterEditErrorPopupLayerLoader* MonsterEditErrorPopupLayerLoader::loader() { return kiv::newLoader<MonsterEditErrorPopupLayerLoader>(); }

MonsterEditErrorPopupLayer* MonsterEditErrorPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterEditErrorPopupLayer::create(); }
