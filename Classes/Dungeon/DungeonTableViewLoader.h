#pragma once

#include "Classes/Dungeon/DungeonTableView.h"
#include "engine/layout/ScrollViewLoader.h"

// Makes the DungeonTableView nodes of layouts and applies the scroll view properties to them.
class DungeonTableViewLoader : public engine::ScrollViewLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonTableViewLoader* loader();

    DungeonTableView* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
