#pragma once

#include "Classes/Other/DataTransferLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the DataTransferLayer roots of layouts and applies the node properties to them.
class DataTransferLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DataTransferLayerLoader* loader();

    DataTransferLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
