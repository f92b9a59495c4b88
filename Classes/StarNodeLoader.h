#pragma once

#include "Classes/StarNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the StarNode nodes of layouts and applies the node properties to them.
class StarNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static StarNodeLoader* loader();

    StarNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
