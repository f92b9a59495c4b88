#pragma once

#include "Classes/Mission/MissionSelectLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the MissionSelectLayer nodes of layouts and applies the node properties to them.
class MissionSelectLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MissionSelectLayerLoader* loader();

    MissionSelectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
