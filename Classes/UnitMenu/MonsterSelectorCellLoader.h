#pragma once

#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "engine/layout/SpriteLoader.h"

// Makes the MonsterSelectorCell nodes of layouts and applies the sprite properties to them.
class MonsterSelectorCellLoader : public engine::SpriteLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterSelectorCellLoader* loader();

    MonsterSelectorCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
