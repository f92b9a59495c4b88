#pragma once

#include "Classes/Tutorial/TutorialGuildJoinLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialGuildJoinLayer nodes of layouts and applies the layer properties to them.
class TutorialGuildJoinLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialGuildJoinLayerLoader* loader();

    TutorialGuildJoinLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
