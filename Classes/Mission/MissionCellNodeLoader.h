#pragma once

#include "Classes/Mission/MissionCellNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the MissionCellNode nodes of layouts and applies the node properties to them.
class MissionCellNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MissionCellNodeLoader* loader();

    MissionCellNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
