#pragma once

#include "Classes/Other/GratitudeLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the GratitudeLayer roots of layouts and applies the node properties to them.
class GratitudeLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GratitudeLayerLoader* loader();

    GratitudeLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
