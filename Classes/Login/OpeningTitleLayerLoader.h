#pragma once

#include "Classes/Login/OpeningTitleLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the OpeningTitleLayer nodes of layouts and applies the layer properties to them.
class OpeningTitleLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static OpeningTitleLayerLoader* loader();

    OpeningTitleLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
