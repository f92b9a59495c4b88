#pragma once

#include "Classes/Present/PresentCellNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the PresentCellNode nodes of layouts and applies the node properties to them.
class PresentCellNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static PresentCellNodeLoader* loader();

    PresentCellNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
