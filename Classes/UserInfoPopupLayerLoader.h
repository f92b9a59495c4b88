#pragma once

#include "Classes/UserInfoPopupLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the UserInfoPopupLayer roots of layouts and applies the node properties to them, not the
// layer switches: the popup sets up its own touch handling.
class UserInfoPopupLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static UserInfoPopupLayerLoader* loader();

    UserInfoPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
