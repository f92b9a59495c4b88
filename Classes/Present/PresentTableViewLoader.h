#pragma once

#include "Classes/Present/PresentTableView.h"
#include "engine/layout/NodeLoader.h"

// Makes the PresentTableView nodes of layouts and applies the node properties to them.
class PresentTableViewLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static PresentTableViewLoader* loader();

    PresentTableView* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
