#pragma once

#include "Classes/KivSwitchControl.h"
#include "engine/layout/NodeLoader.h"

// Makes the KivSwitchControl nodes of layouts and applies the node properties to them.
class KivSwitchControlLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static KivSwitchControlLoader* loader();

    KivSwitchControl* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
