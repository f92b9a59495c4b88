#pragma once

#include "Classes/Mission/MissionTableView.h"
#include "engine/layout/NodeLoader.h"

// Makes the MissionTableView nodes of layouts and applies the node properties to them.
class MissionTableViewLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MissionTableViewLoader* loader();

    MissionTableView* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
