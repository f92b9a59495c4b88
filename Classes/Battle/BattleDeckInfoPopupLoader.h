#pragma once

#include "Classes/Battle/BattleDeckInfoPopup.h"
#include "engine/layout/SpriteLoader.h"

// Makes the BattleDeckInfoPopup nodes of layouts; read as sprites.
class BattleDeckInfoPopupLoader : public engine::SpriteLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleDeckInfoPopupLoader* loader();

    BattleDeckInfoPopup* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
