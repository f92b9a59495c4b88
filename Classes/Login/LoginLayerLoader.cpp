/*
 * Lets the layout reader build LoginLayer nodes: loader() supplies the factory, createNode() the
 * layer.
 */
#include "Classes/Login/LoginLayerLoader.h"

#include "Classes/NewLoader.h"

LoginLayerLoader* LoginLayerLoader::loader() { return kiv::newLoader<LoginLayerLoader>(); }

LoginLayer* LoginLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return LoginLayer::create(); }
