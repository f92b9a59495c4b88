#pragma once

#include "Classes/Guild/TeamLeaderOnlyPopupLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamLeaderOnlyPopupLayer roots of layouts and applies the node properties to them.
class TeamLeaderOnlyPopupLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamLeaderOnlyPopupLayerLoader* loader();

    TeamLeaderOnlyPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
