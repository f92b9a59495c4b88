#pragma once

#include "Classes/AskReviewLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the AskReviewLayer roots of layouts and applies the layer properties to them.
class AskReviewLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static AskReviewLayerLoader* loader();

    AskReviewLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
