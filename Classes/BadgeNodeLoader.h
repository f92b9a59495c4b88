#pragma once

#include "Classes/BadgeNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the BadgeNode nodes of layouts and applies the node properties to them.
class BadgeNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BadgeNodeLoader* loader();

    BadgeNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
