/*
 * Makes autoreleased loaders that create DungeonTipsLayer nodes; the non-throwing new lets
 * loader() return null when memory runs out.
 */
#include "Classes/DungeonTipsLayerLoader.h"

#include <new>

DungeonTipsLayerLoader* DungeonTipsLayerLoader::loader() {
    auto* made = new (std::nothrow) DungeonTipsLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

DungeonTipsLayer* DungeonTipsLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonTipsLayer::create(); }
