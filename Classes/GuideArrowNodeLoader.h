#pragma once

#include "Classes/GuideArrowNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the GuideArrowNode nodes of layouts and applies the node properties to them.
class GuideArrowNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GuideArrowNodeLoader* loader();

    GuideArrowNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
