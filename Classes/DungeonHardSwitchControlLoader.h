#pragma once

#include "Classes/DungeonHardSwitchControl.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonHardSwitchControl nodes of layouts; read as plain nodes, so the layer switches of a layout are not applied.
class DungeonHardSwitchControlLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonHardSwitchControlLoader* loader();

    DungeonHardSwitchControl* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
