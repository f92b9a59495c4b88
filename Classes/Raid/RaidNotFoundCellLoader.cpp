/*
 * Answers each createNode call with a new RaidNotFoundCell, whose index and callback are set
 * later.
 */
#include "Classes/Raid/RaidNotFoundCellLoader.h"

#include "Classes/NewLoader.h"

RaidNotFoundCellLoader* RaidNotFoundCellLoader::loader() { return kiv::newLoader<RaidNotFoundCellLoader>(); }

RaidNotFoundCell* RaidNotFoundCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return RaidNotFoundCell::create(); }
