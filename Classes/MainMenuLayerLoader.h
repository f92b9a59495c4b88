#pragma once

#include "Classes/MainMenuLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MainMenuLayer nodes of layouts and applies the layer properties to them.
class MainMenuLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MainMenuLayerLoader* loader();

    MainMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
