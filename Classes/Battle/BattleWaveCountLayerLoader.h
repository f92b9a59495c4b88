#pragma once

#include "Classes/Battle/BattleWaveCountLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleWaveCountLayer nodes of layouts.
class BattleWaveCountLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleWaveCountLayerLoader* loader();

    BattleWaveCountLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
