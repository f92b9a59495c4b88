#pragma once

#include "Classes/JoinToRecommendedTeamLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the JoinToRecommendedTeamLayer nodes of layouts and applies the layer properties to them.
class JoinToRecommendedTeamLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static JoinToRecommendedTeamLayerLoader* loader();

    JoinToRecommendedTeamLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
