#include "Classes/StageNameSpriteLoader.h"

#include <new>

StageNameSpriteLoader* StageNameSpriteLoader::loader() {
    auto* made = new (std::nothrow) StageNameSpriteLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

StageNameSprite* StageNameSpriteLoader::createNode(engine::Node*, engine::LayoutReader*) { return StageNameSprite::create(); }
