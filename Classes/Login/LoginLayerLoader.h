#pragma once

#include "Classes/Login/LoginLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the LoginLayer nodes of layouts; read as plain nodes, so the layer switches of a layout are not applied.
class LoginLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static LoginLayerLoader* loader();

    LoginLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
