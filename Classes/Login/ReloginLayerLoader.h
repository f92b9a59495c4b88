#pragma once

#include "Classes/Login/ReloginLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the ReloginLayer nodes of layouts and applies the layer properties to them.
class ReloginLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ReloginLayerLoader* loader();

    ReloginLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
