/*
 * Supplies the layout reader with HomeLayer's own factory, ignoring both parent and reader.
 */
#include "Classes/Home/HomeLayerLoader.h"

#include "Classes/NewLoader.h"

HomeLayerLoader* HomeLayerLoader::loader() { return kiv::newLoader<HomeLayerLoader>(); }

HomeLayer* HomeLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return HomeLayer::create(); }
