#pragma once

#include "Classes/Gacha/GachaRareRenzokuGachaLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the GachaRareRenzokuGachaLayer roots of layouts and applies the node properties to them.
class GachaRareRenzokuGachaLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GachaRareRenzokuGachaLayerLoader* loader();

    GachaRareRenzokuGachaLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
