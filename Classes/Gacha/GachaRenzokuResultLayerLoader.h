#pragma once

#include "Classes/Gacha/GachaRenzokuResultLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the GachaRenzokuResultLayer roots of layouts and applies the node properties to them.
class GachaRenzokuResultLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GachaRenzokuResultLayerLoader* loader();

    GachaRenzokuResultLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
