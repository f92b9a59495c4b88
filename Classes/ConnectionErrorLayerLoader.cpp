/*
 * Supplies layouts with a loader object whose createNode passes the work on to the layer's own
 * factory.
 */
#include "Classes/ConnectionErrorLayerLoader.h"

#include "Classes/NewLoader.h"

ConnectionErrorLayerLoader* ConnectionErrorLayerLoader::loader() { return kiv::newLoader<ConnectionErrorLayerLoader>(); }

ConnectionErrorLayer* ConnectionErrorLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return ConnectionErrorLayer::create();
}
