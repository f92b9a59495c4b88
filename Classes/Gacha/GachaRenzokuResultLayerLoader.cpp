/*
 * Makes an empty result layer whenever a layout calls for one; the parent and the reader go
 * unused.
 */
#include "Classes/Gacha/GachaRenzokuResultLayerLoader.h"

#include "Classes/NewLoader.h"

GachaRenzokuResultLayerLoader* GachaRenzokuResultLayerLoader::loader() {
    return kiv::newLoader<GachaRenzokuResultLayerLoader>();
}

GachaRenzokuResultLayer* GachaRenzokuResultLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return GachaRenzokuResultLayer::create();
}
