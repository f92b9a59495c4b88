#pragma once

#include "Classes/Ranking/RankingLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the RankingLayer nodes of layouts and applies the node properties to them.
class RankingLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static RankingLayerLoader* loader();

    RankingLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
