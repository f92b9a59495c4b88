#pragma once

#include "Classes/TouchSwallowLayer.h"
#include "engine/layout/LayerColorLoader.h"

// Makes the TouchSwallowLayer nodes of layouts and applies the colour-layer properties to them.
class TouchSwallowLayerLoader : public engine::LayerColorLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TouchSwallowLayerLoader* loader();

    TouchSwallowLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
