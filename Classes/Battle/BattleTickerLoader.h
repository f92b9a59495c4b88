#pragma once

#include "Classes/Battle/BattleTicker.h"
#include "engine/layout/SpriteLoader.h"

// Makes the BattleTicker nodes of layouts.
class BattleTickerLoader : public engine::SpriteLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleTickerLoader* loader();

    BattleTicker* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
