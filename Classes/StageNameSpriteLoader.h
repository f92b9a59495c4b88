#pragma once

#include "Classes/StageNameSprite.h"
#include "engine/layout/SpriteLoader.h"

// Makes the StageNameSprite nodes of layouts and applies the sprite properties to them.
class StageNameSpriteLoader : public engine::SpriteLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static StageNameSpriteLoader* loader();

    StageNameSprite* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
