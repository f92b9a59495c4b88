/*
 * Hands the layout reader a new DungeonHardSwitchControl for each createNode() call; parent and
 * reader are ignored.
 */
#include "Classes/DungeonHardSwitchControlLoader.h"

#include "Classes/NewLoader.h"

DungeonHardSwitchControlLoader* DungeonHardSwitchControlLoader::loader() { return kiv::newLoader<DungeonHardSwitchControlLoader>(); }

DungeonHardSwitchControl* DungeonHardSwitchControlLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonHardSwitchControl::create(); }
