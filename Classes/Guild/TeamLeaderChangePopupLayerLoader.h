#pragma once

#include "Classes/Guild/TeamLeaderChangePopupLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamLeaderChangePopupLayer roots of layouts and applies the node properties to them.
class TeamLeaderChangePopupLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamLeaderChangePopupLayerLoader* loader();

    TeamLeaderChangePopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
