#pragma once

#include "Classes/Login/RedownloadLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the RedownloadLayer nodes of layouts and applies the layer properties to them.
class RedownloadLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static RedownloadLayerLoader* loader();

    RedownloadLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
