#pragma once

#include "Classes/Dungeon/PartyRoomPopupLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the PartyRoomPopupLayer roots of layouts and applies the node properties to them.
class PartyRoomPopupLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static PartyRoomPopupLayerLoader* loader();

    PartyRoomPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
