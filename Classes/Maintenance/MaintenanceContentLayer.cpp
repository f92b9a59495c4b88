#include "Classes/Maintenance/MaintenanceContentLayer.h"

#include "engine/base/Create.h"

MaintenanceContentLayer* MaintenanceContentLayer::create() { return engine::create<MaintenanceContentLayer>(); }
