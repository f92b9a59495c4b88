#pragma once

#include "Classes/UserbanLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the UserbanLayer nodes of layouts and applies the layer properties to them.
class UserbanLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static UserbanLayerLoader* loader();

    UserbanLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
