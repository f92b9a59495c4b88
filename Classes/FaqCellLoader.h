#pragma once

#include "Classes/FaqCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the FaqCell roots of layouts and applies the node properties to them.
class FaqCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static FaqCellLoader* loader();

    FaqCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
