#pragma once

#include "Classes/UnitMenu/MonsterEditErrorPopupLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterEditErrorPopupLayer nodes of layouts.
class MonsterEditErrorPopupLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterEditErrorPopupLayerLoader* loader();

    MonsterEditErrorPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
