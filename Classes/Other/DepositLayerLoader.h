#pragma once

#include "Classes/Other/DepositLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the DepositLayer roots of layouts and applies the node properties to them.
class DepositLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DepositLayerLoader* loader();

    DepositLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
