/*
 * Creates the screen through the engine's factory and adds nothing after loading.
 */
#include "Classes/VersionCheckLayer.h"

#include "engine/base/Create.h"

VersionCheckLayer* VersionCheckLayer::create() { return engine::create<VersionCheckLayer>(); }

void VersionCheckLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}
