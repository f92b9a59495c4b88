#pragma once

#include "Classes/Battle/BattleRetireConfirmLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleRetireConfirmLayer nodes of layouts.
class BattleRetireConfirmLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleRetireConfirmLayerLoader* loader();

    BattleRetireConfirmLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
