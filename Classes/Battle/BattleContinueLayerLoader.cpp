/*
 * Lets the layout reader obtain continue dialogs: the loader is made here, and createNode ignores
 * both arguments.
 */
#include "Classes/Battle/BattleContinueLayerLoader.h"

#include "Classes/NewLoader.h"

BattleContinueLayerLoader* BattleContinueLayerLoader::loader() { return kiv::newLoader<BattleContinueLayerLoader>(); }

BattleContinueLayer* BattleContinueLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleContinueLayer::create(); }
