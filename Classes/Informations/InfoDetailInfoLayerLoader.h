#pragma once

#include "Classes/Informations/InfoDetailInfoLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the InfoDetailInfoLayer nodes of layouts and applies the layer properties to them.
class InfoDetailInfoLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static InfoDetailInfoLayerLoader* loader();

    InfoDetailInfoLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
