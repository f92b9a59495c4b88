#pragma once

#include "Classes/Battle/BattleKivDistributeNode.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleKivDistributeNode nodes of layouts; read as layers.
class BattleKivDistributeNodeLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleKivDistributeNodeLoader* loader();

    BattleKivDistributeNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
