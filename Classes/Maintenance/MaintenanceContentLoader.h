#pragma once

#include "Classes/Maintenance/MaintenanceContentLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the MaintenanceContentLayer nodes of layouts; read as plain nodes, so the layer switches
// of a layout are not applied.
class MaintenanceContentLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MaintenanceContentLoader* loader();

    MaintenanceContentLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
