#pragma once

#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleStateIndicationLayer nodes of layouts; read as plain nodes, so the layer switches of a layout are not applied.
class BattleStateIndicationLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleStateIndicationLayerLoader* loader();

    BattleStateIndicationLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
