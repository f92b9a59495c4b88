#pragma once

#include "Classes/OpenAllConfirmPopupLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the OpenAllConfirmPopupLayer nodes of layouts and applies the layer properties to them.
class OpenAllConfirmPopupLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static OpenAllConfirmPopupLayerLoader* loader();

    OpenAllConfirmPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
