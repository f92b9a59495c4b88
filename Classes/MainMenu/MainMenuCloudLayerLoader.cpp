/*
 * Connects the cloud animation to layout loading; createNode needs neither parent nor reader to
 * build its node.
 */
#include "Classes/MainMenu/MainMenuCloudLayerLoader.h"

#include "Classes/NewLoader.h"

MainMenuCloudLayerLoader* MainMenuCloudLayerLoader::loader() { return kiv::newLoader<MainMenuCloudLayerLoader>(); }

MainMenuCloudLayer* MainMenuCloudLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return MainMenuCloudLayer::create();
}
