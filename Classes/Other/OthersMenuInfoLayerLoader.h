#pragma once

#include "Classes/Other/OthersMenuInfoLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the OthersMenuInfoLayer nodes of layouts and applies the layer properties to them.
class OthersMenuInfoLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static OthersMenuInfoLayerLoader* loader();

    OthersMenuInfoLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
