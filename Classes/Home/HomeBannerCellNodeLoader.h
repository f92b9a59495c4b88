#pragma once

#include "Classes/Home/HomeBannerCellNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the HomeBannerCellNode nodes of layouts and applies the node properties to them.
class HomeBannerCellNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static HomeBannerCellNodeLoader* loader();

    HomeBannerCellNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
