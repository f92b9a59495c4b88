#include "Classes/DungeonReconnectLayerLoader.h"

#include <new>

DungeonReconnectLayerLoader* DungeonReconnectLayerLoader::loader() {
    auto* made = new (std::nothrow) DungeonReconnectLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

DungeonReconnectLayer* DungeonReconnectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return DungeonReconnectLayer::create();
}
