#pragma once

#include "Classes/Maintenance/MaintenanceInfoLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MaintenanceInfoLayer nodes of layouts and applies the layer properties to them.
class MaintenanceInfoLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MaintenanceInfoLayerLoader* loader();

    MaintenanceInfoLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
