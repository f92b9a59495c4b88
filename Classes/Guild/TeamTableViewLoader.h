#pragma once

#include "Classes/Guild/TeamTableView.h"
#include "engine/layout/ScrollViewLoader.h"

// Makes the TeamTableView nodes of layouts and applies the node properties to them.
class TeamTableViewLoader : public engine::ScrollViewLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamTableViewLoader* loader();

    TeamTableView* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
