/*
 * Supplies a new reconnect dialog at each createNode call; its buttons are bound later through the
 * dialog's own layout callbacks.
 */
#include "Classes/Battle/BattleReconnectConfirmLayerLoader.h"

#include "Classes/NewLoader.h"

BattleReconnectConfirmLayerLoader* BattleReconnectConfirmLayerLoader::loader() { return kiv::newLoader<BattleReconnectConfirmLayerLoader>(); }

BattleReconnectConfirmLayer* BattleReconnectConfirmLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleReconnectConfirmLayer::create(); }
