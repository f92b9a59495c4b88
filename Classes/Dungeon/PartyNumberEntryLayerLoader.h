#pragma once

#include "Classes/Dungeon/PartyNumberEntryLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the PartyNumberEntryLayer roots of layouts and applies the node properties to them.
class PartyNumberEntryLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static PartyNumberEntryLayerLoader* loader();

    PartyNumberEntryLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
