#pragma once

#include "Classes/Informations/InfoDetailLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the InfoDetailLayer nodes of layouts and applies the layer properties to them.
class InfoDetailLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static InfoDetailLayerLoader* loader();

    InfoDetailLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
