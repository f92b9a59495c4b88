/*
 * Gives a layout a new NewAnimationLayer on each createNode call, whatever the parent and reader.
 */
#include "Classes/NewAnimationLayerLoader.h"

#include "Classes/NewLoader.h"

NewAnimationLayerLoader* NewAnimationLayerLoader::loader() { return kiv::newLoader<NewAnimationLayerLoader>(); }

NewAnimationLayer* NewAnimationLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return NewAnimationLayer::create(); }
