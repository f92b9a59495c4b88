#pragma once

#include "Classes/Informations/InfoCellNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the InfoCellNode nodes of layouts and applies the node properties to them.
class InfoCellNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static InfoCellNodeLoader* loader();

    InfoCellNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
