#pragma once

#include "Classes/Raid/RaidCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the RaidCell roots of layouts and applies the node properties to them.
class RaidCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static RaidCellLoader* loader();

    RaidCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
