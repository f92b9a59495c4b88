#pragma once

#include "Classes/DeckLayerNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the DeckLayerNode nodes of layouts; read as plain nodes, so the layer switches of a layout are not applied.
class DeckLayerNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DeckLayerNodeLoader* loader();

    DeckLayerNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
