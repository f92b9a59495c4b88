#pragma once

#include "Classes/SpecialLoginBonusLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the SpecialLoginBonusLayer nodes of layouts and applies the layer properties to them.
class SpecialLoginBonusLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static SpecialLoginBonusLayerLoader* loader();

    SpecialLoginBonusLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
