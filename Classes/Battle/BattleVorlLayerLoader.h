#pragma once

#include "Classes/Battle/BattleVorlLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleVorlLayer nodes of layouts; read as layers.
class BattleVorlLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleVorlLayerLoader* loader();

    BattleVorlLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
