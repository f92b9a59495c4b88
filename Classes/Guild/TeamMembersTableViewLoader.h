#pragma once

#include "Classes/Guild/TeamMembersTableView.h"
#include "engine/layout/ScrollViewLoader.h"

// Makes the TeamMembersTableView nodes of layouts and applies the node properties to them.
class TeamMembersTableViewLoader : public engine::ScrollViewLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamMembersTableViewLoader* loader();

    TeamMembersTableView* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
