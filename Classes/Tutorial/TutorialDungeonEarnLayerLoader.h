#pragma once

#include "Classes/Tutorial/TutorialDungeonEarnLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialDungeonEarnLayer nodes of layouts and applies the layer properties to them.
class TutorialDungeonEarnLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialDungeonEarnLayerLoader* loader();

    TutorialDungeonEarnLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
