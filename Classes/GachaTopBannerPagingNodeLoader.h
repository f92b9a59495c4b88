#pragma once

#include "Classes/GachaTopBannerPagingNode.h"
#include "engine/layout/LayerLoader.h"

// Makes the GachaTopBannerPagingNode nodes of layouts; read as layers, so a layout's colour, opacity and blending are not applied.
class GachaTopBannerPagingNodeLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GachaTopBannerPagingNodeLoader* loader();

    GachaTopBannerPagingNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
