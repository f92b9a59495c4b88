#pragma once

#include "Classes/FaqMenuLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the FaqMenuLayer roots of layouts and applies the layer properties to them.
class FaqMenuLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static FaqMenuLayerLoader* loader();

    FaqMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
