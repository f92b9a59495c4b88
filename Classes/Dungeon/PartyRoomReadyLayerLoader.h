#pragma once

#include "Classes/Dungeon/PartyRoomReadyLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the PartyRoomReadyLayer roots of layouts and applies the node properties to them.
class PartyRoomReadyLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static PartyRoomReadyLayerLoader* loader();

    PartyRoomReadyLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
