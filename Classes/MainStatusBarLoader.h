#pragma once

#include "Classes/MainStatusBar.h"
#include "engine/layout/LayerLoader.h"

// Makes the MainStatusBar nodes of layouts and applies the layer properties to them.
class MainStatusBarLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MainStatusBarLoader* loader();

    MainStatusBar* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
