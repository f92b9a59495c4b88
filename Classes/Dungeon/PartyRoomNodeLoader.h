#pragma once

#include "Classes/Dungeon/PartyRoomNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the PartyRoomNode roots of layouts and applies the node properties to them.
class PartyRoomNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static PartyRoomNodeLoader* loader();

    PartyRoomNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
