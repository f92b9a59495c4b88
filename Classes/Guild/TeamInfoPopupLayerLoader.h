#pragma once

#include "Classes/Guild/TeamInfoPopupLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamInfoPopupLayer roots of layouts and applies the node properties to them.
class TeamInfoPopupLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamInfoPopupLayerLoader* loader();

    TeamInfoPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
