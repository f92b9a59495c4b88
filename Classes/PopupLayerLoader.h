#pragma once

#include "Classes/PopupLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the PopupLayer roots of layouts and applies the layer properties to them.
class PopupLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static PopupLayerLoader* loader();

    PopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
