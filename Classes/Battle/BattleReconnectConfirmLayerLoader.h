#pragma once

#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleReconnectConfirmLayer nodes of layouts.
class BattleReconnectConfirmLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleReconnectConfirmLayerLoader* loader();

    BattleReconnectConfirmLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
