#include "Classes/Maintenance/MaintenanceInfoLayer.h"

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "engine/base/Create.h"

MaintenanceInfoLayer* MaintenanceInfoLayer::create() { return engine::create<MaintenanceInfoLayer>(); }

MaintenanceInfoLayer* MaintenanceInfoLayer::createWithEnvironment(MaintenanceEnvironment environment) {
    auto* layer = dynamic_cast<MaintenanceInfoLayer*>(kiv::createNodeFromCCB(LayoutNames::MaintenanceInfoLayer));
    if (layer == nullptr) return nullptr;
    layer->setEnvironment(environment);
    return layer;
}

void MaintenanceInfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}
