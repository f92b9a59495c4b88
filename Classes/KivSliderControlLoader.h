#pragma once

#include "Classes/KivSliderControl.h"
#include "engine/layout/NodeLoader.h"

// Makes the KivSliderControl nodes of layouts and applies the node properties to them.
class KivSliderControlLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static KivSliderControlLoader* loader();

    KivSliderControl* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
