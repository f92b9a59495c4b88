#pragma once

#include "Classes/DungeonAreaCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonAreaCell nodes of layouts; read as plain nodes, so a layout's enabled switch and selector are not applied.
class DungeonAreaCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonAreaCellLoader* loader();

    DungeonAreaCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
