#pragma once

#include "Classes/DungeonDeckPagingLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the DungeonDeckPagingLayer nodes of layouts; read as layers, so a layout's colour, opacity and blending are not applied.
class DungeonDeckPagingLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonDeckPagingLayerLoader* loader();

    DungeonDeckPagingLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
