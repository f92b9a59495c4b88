#include "Classes/Maintenance/UpdateRequiredLayer.h"

#include "engine/base/Create.h"

UpdateRequiredLayer* UpdateRequiredLayer::create() { return engine::create<UpdateRequiredLayer>(); }

void UpdateRequiredLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}
