#pragma once

#include "Classes/Battle/BattlePlayerSideEffectLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattlePlayerSideEffectLayer nodes of layouts; read as layers.
class BattlePlayerSideEffectLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattlePlayerSideEffectLayerLoader* loader();

    BattlePlayerSideEffectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
