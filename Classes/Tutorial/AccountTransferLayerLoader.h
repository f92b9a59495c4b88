#pragma once

#include "Classes/Tutorial/AccountTransferLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the AccountTransferLayer nodes of layouts and applies the layer properties to them.
class AccountTransferLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static AccountTransferLayerLoader* loader();

    AccountTransferLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
