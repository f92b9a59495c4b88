#pragma once

#include "Classes/DungeonArea.h"
#include "engine/ui/MenuItem.h"

// One area of a world on the area list; it holds a copy of its area.
class DungeonAreaCell : public engine::MenuItem {
public:
    static DungeonAreaCell* create();

    const Dungeon::Area& getArea() const { return area_; }

private:
    Dungeon::Area area_;
};
