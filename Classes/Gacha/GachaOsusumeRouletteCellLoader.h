#pragma once

#include "Classes/Gacha/GachaOsusumeRouletteCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the GachaOsusumeRouletteCell nodes of layouts and applies the node properties to them.
class GachaOsusumeRouletteCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GachaOsusumeRouletteCellLoader* loader();

    GachaOsusumeRouletteCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
