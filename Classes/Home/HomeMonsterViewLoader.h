#pragma once

#include "Classes/Home/HomeMonsterView.h"
#include "engine/layout/LayerLoader.h"

// Makes the HomeMonsterView nodes of layouts and applies the layer properties to them.
class HomeMonsterViewLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static HomeMonsterViewLoader* loader();

    HomeMonsterView* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
