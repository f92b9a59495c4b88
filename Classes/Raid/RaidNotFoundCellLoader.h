#pragma once

#include "Classes/Raid/RaidNotFoundCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the RaidNotFoundCell roots of layouts and applies the node properties to them.
class RaidNotFoundCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static RaidNotFoundCellLoader* loader();

    RaidNotFoundCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
