#pragma once

#include "Classes/Guild/TeamApplyPopupLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamApplyPopupLayer roots of layouts and applies the node properties to them.
class TeamApplyPopupLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamApplyPopupLayerLoader* loader();

    TeamApplyPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
