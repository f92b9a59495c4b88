#pragma once

#include "Classes/Informations/InfoLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the InfoLayer nodes of layouts and applies the layer properties to them.
class InfoLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static InfoLayerLoader* loader();

    InfoLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
