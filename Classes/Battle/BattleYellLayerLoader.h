#pragma once

#include "Classes/Battle/BattleYellLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleYellLayer nodes of layouts; read as layers.
class BattleYellLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleYellLayerLoader* loader();

    BattleYellLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
