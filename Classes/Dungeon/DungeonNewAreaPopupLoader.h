#pragma once

#include "Classes/Dungeon/DungeonNewAreaPopup.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonNewAreaPopup roots of layouts and applies the node properties to them.
class DungeonNewAreaPopupLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonNewAreaPopupLoader* loader();

    DungeonNewAreaPopup* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
