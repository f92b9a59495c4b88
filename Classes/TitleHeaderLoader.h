#pragma once

#include "Classes/TitleHeader.h"
#include "engine/layout/SpriteLoader.h"

// Makes the TitleHeader nodes of layouts and applies the sprite properties to them.
class TitleHeaderLoader : public engine::SpriteLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TitleHeaderLoader* loader();

    TitleHeader* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
