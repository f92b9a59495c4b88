#pragma once

#include "Classes/Battle/BattleIntrudeEffectLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleIntrudeEffectLayer nodes of layouts.
class BattleIntrudeEffectLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleIntrudeEffectLayerLoader* loader();

    BattleIntrudeEffectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
