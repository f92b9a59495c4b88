#pragma once

#include "Classes/Login/VersionCheckLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the VersionCheckLayer nodes of layouts and applies the node properties to them.
class VersionCheckLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static VersionCheckLayerLoader* loader();

    VersionCheckLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
