#pragma once

#include "Classes/Raid/RaidSelect.h"
#include "engine/layout/NodeLoader.h"

// Makes the RaidSelect roots of layouts and applies the node properties to them.
class RaidSelectLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static RaidSelectLoader* loader();

    RaidSelect* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
