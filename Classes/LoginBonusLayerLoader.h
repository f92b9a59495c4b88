#pragma once

#include "Classes/LoginBonusLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the LoginBonusLayer nodes of layouts and applies the layer properties to them.
class LoginBonusLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static LoginBonusLayerLoader* loader();

    LoginBonusLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
