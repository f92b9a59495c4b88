#pragma once

#include "Classes/Guild/TeamInfoCellNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamInfoCellNode cells of layouts and applies the node properties to them.
class TeamInfoCellNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamInfoCellNodeLoader* loader();

    TeamInfoCellNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
