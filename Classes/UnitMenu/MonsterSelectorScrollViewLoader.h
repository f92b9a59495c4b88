#pragma once

#include "Classes/UnitMenu/MonsterSelectorScrollView.h"
#include "engine/layout/ScrollViewLoader.h"

// Makes the MonsterSelectorScrollView nodes of layouts and applies the scroll view properties.
class MonsterSelectorScrollViewLoader : public engine::ScrollViewLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterSelectorScrollViewLoader* loader();

    MonsterSelectorScrollView* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
