#pragma once

#include "Classes/Gacha/GachaRareGachaLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the GachaRareGachaLayer roots of layouts and applies the node properties to them.
class GachaRareGachaLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GachaRareGachaLayerLoader* loader();

    GachaRareGachaLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
