#pragma once

#include "Classes/Scout/ScoutAcceptCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the ScoutAcceptCell roots of layouts and applies the node properties to them.
class ScoutAcceptCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ScoutAcceptCellLoader* loader();

    ScoutAcceptCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
