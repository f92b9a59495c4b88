#pragma once

#include "Classes/Home/HomeLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the HomeLayer nodes of layouts and applies the layer properties to them.
class HomeLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static HomeLayerLoader* loader();

    HomeLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
