#pragma once

#include "Classes/Other/OptionContentLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the OptionContentLayer nodes of layouts and applies the layer properties to them.
class OptionContentLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static OptionContentLayerLoader* loader();

    OptionContentLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
