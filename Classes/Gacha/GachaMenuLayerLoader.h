#pragma once

#include "Classes/Gacha/GachaMenuLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the GachaMenuLayer roots of layouts and applies the node properties to them.
class GachaMenuLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GachaMenuLayerLoader* loader();

    GachaMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
