#pragma once

#include "Classes/ConnectionErrorLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the ConnectionErrorLayer nodes of layouts and applies the layer properties to them.
class ConnectionErrorLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ConnectionErrorLayerLoader* loader();

    ConnectionErrorLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
