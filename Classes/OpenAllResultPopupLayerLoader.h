#pragma once

#include "Classes/OpenAllResultPopupLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the OpenAllResultPopupLayer nodes of layouts and applies the layer properties to them.
class OpenAllResultPopupLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static OpenAllResultPopupLayerLoader* loader();

    OpenAllResultPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
