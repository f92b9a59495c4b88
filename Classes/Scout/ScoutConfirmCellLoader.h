#pragma once

#include "Classes/Scout/ScoutConfirmCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the ScoutConfirmCell roots of layouts and applies the node properties to them.
class ScoutConfirmCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ScoutConfirmCellLoader* loader();

    ScoutConfirmCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
