#pragma once

#include "Classes/Guild/TeamScoutProfileLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamScoutProfileLayer roots of layouts and applies the node properties to them.
class TeamScoutProfileLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamScoutProfileLayerLoader* loader();

    TeamScoutProfileLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
