#pragma once

#include "Classes/Campaign/EventDescriptionInfoLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the EventDescriptionInfoLayer nodes of layouts and applies the layer properties to them.
class EventDescriptionInfoLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static EventDescriptionInfoLayerLoader* loader();

    EventDescriptionInfoLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
