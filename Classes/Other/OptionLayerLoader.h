#pragma once

#include "Classes/Other/OptionLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the OptionLayer roots of layouts and applies the node properties to them.
class OptionLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static OptionLayerLoader* loader();

    OptionLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
