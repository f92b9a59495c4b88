#pragma once

#include "Classes/UnitMenu/MonsterDeckReplaceLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterDeckReplaceLayer nodes of layouts.
class MonsterDeckReplaceLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterDeckReplaceLayerLoader* loader();

    MonsterDeckReplaceLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
