#pragma once

#include "Classes/TeamTowerElementNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the TeamTowerElementNode nodes of layouts; read as plain nodes, so the layer switches of a layout are not applied.
class TeamTowerElementNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TeamTowerElementNodeLoader* loader();

    TeamTowerElementNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
