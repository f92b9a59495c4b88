#pragma once

#include "Classes/Guild/TeamRecommendLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamRecommendLayer roots of layouts and applies the node properties to them.
class TeamRecommendLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamRecommendLayerLoader* loader();

    TeamRecommendLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
