/*
 * Answers each createNode call with a new RaidCell, ignoring parent and reader.
 */
#include "Classes/Raid/RaidCellLoader.h"

#include "Classes/NewLoader.h"

RaidCellLoader* RaidCellLoader::loader() { return kiv::newLoader<RaidCellLoader>(); }

RaidCell* RaidCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return RaidCell::create(); }
