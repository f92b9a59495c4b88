#pragma once

#include "Classes/Gacha/GachaFriendGachaLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the GachaFriendGachaLayer roots of layouts and applies the node properties to them.
class GachaFriendGachaLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GachaFriendGachaLayerLoader* loader();

    GachaFriendGachaLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
