#pragma once

#include "Classes/Battle/BattlePlayerLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattlePlayerLayer nodes of layouts; read as layers.
class BattlePlayerLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattlePlayerLayerLoader* loader();

    BattlePlayerLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
