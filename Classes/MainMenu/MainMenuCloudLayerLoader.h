#pragma once

#include "Classes/MainMenu/MainMenuCloudLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the MainMenuCloudLayer nodes of layouts ("MainMenuClouds") and applies the node
// properties to them.
class MainMenuCloudLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MainMenuCloudLayerLoader* loader();

    MainMenuCloudLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
