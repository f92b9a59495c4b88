#pragma once

#include "Classes/GachaOsusumeUnitCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the GachaOsusumeUnitCell nodes of layouts; read as plain nodes, so the layer switches of a layout are not applied.
class GachaOsusumeUnitCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static GachaOsusumeUnitCellLoader* loader();

    GachaOsusumeUnitCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
