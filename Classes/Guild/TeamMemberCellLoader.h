#pragma once

#include "Classes/Guild/TeamMemberCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamMemberCell roots of layouts and applies the node properties to them.
class TeamMemberCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamMemberCellLoader* loader();

    TeamMemberCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
