#pragma once

#include "Classes/Guild/TeamApplyListLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamApplyListLayer roots of layouts and applies the node properties to them.
class TeamApplyListLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamApplyListLayerLoader* loader();

    TeamApplyListLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
