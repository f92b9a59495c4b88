/*
 * Creates the factory that gives the layout reader a new MainMenuLayer per createNode call.
 */
#include "Classes/MainMenuLayerLoader.h"

#include "Classes/NewLoader.h"

MainMenuLayerLoader* MainMenuLayerLoader::loader() { return kiv::newLoader<MainMenuLayerLoader>(); }

MainMenuLayer* MainMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MainMenuLayer::create(); }
