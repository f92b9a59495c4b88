#include "Classes/MainMenuLayerLoader.h"

#include <new>

MainMenuLayerLoader* MainMenuLayerLoader::loader() {
    auto* made = new (std::nothrow) MainMenuLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

MainMenuLayer* MainMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MainMenuLayer::create(); }
