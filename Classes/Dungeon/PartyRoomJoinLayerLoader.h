#pragma once

#include "Classes/Dungeon/PartyRoomJoinLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the PartyRoomJoinLayer roots of layouts and applies the node properties to them.
class PartyRoomJoinLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static PartyRoomJoinLayerLoader* loader();

    PartyRoomJoinLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
