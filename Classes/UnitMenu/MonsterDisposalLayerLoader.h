#pragma once

#include "Classes/UnitMenu/MonsterDisposalLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterDisposalLayer nodes of layouts.
class MonsterDisposalLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterDisposalLayerLoader* loader();

    MonsterDisposalLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
