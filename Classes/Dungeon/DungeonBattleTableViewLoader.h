#pragma once

#include "Classes/Dungeon/DungeonBattleTableView.h"
#include "engine/layout/ScrollViewLoader.h"

// Makes the DungeonBattleTableView nodes of layouts and applies the scroll view properties to them.
class DungeonBattleTableViewLoader : public engine::ScrollViewLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonBattleTableViewLoader* loader();

    DungeonBattleTableView* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
