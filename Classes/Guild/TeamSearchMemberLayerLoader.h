#pragma once

#include "Classes/Guild/TeamSearchMemberLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamSearchMemberLayer roots of layouts and applies the node properties to them.
class TeamSearchMemberLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamSearchMemberLayerLoader* loader();

    TeamSearchMemberLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
