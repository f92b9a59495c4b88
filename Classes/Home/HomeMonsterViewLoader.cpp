/*
 * Hands layouts a new HomeMonsterView for a node, leaving the parent and reader arguments unused.
 */
#include "Classes/Home/HomeMonsterViewLoader.h"

#include "Classes/NewLoader.h"

HomeMonsterViewLoader* HomeMonsterViewLoader::loader() { return kiv::newLoader<HomeMonsterViewLoader>(); }

HomeMonsterView* HomeMonsterViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return HomeMonsterView::create(); }
