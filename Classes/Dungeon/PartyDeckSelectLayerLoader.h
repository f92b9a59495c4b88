#pragma once

#include "Classes/Dungeon/PartyDeckSelectLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the PartyDeckSelectLayer roots of layouts and applies the node properties to them.
class PartyDeckSelectLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static PartyDeckSelectLayerLoader* loader();

    PartyDeckSelectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
