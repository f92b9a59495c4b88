#pragma once

#include "Classes/Gacha/GachaPickupUnitInfoLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the GachaPickupUnitInfoLayer nodes of layouts and applies the node properties to them.
class GachaPickupUnitInfoLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GachaPickupUnitInfoLayerLoader* loader();

    GachaPickupUnitInfoLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
