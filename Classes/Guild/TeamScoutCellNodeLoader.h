#pragma once

#include "Classes/Guild/TeamScoutCellNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamScoutCellNode roots of layouts and applies the node properties to them.
class TeamScoutCellNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamScoutCellNodeLoader* loader();

    TeamScoutCellNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
