#pragma once

#include "Classes/Guild/TeamMemberCellNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamMemberCellNode roots of layouts and applies the node properties to them.
class TeamMemberCellNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamMemberCellNodeLoader* loader();

    TeamMemberCellNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
