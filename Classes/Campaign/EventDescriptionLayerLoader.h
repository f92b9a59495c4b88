#pragma once

#include "Classes/Campaign/EventDescriptionLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the EventDescriptionLayer nodes of layouts and applies the layer properties to them.
class EventDescriptionLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static EventDescriptionLayerLoader* loader();

    EventDescriptionLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
