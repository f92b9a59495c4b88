#pragma once

#include "Classes/Gacha/GachaRecommendationLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the GachaRecommendationLayer nodes of layouts and applies the node properties to them.
class GachaRecommendationLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GachaRecommendationLayerLoader* loader();

    GachaRecommendationLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
