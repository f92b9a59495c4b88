#pragma once

#include "Classes/Gacha/GachaMenuInfoLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the GachaMenuInfoLayer roots of layouts and applies the node properties to them.
class GachaMenuInfoLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GachaMenuInfoLayerLoader* loader();

    GachaMenuInfoLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
