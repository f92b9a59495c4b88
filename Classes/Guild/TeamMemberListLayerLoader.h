#pragma once

#include "Classes/Guild/TeamMemberListLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamMemberListLayer roots of layouts and applies the node properties to them.
class TeamMemberListLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamMemberListLayerLoader* loader();

    TeamMemberListLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
