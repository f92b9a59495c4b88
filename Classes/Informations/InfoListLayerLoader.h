#pragma once

#include "Classes/Informations/InfoListLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the InfoListLayer nodes of layouts and applies the layer properties to them.
class InfoListLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static InfoListLayerLoader* loader();

    InfoListLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
