/*
 * Supplies the loader and, whenever a node is requested, a new ScoutAcceptCell, ignoring both
 * arguments.
 */
#include "Classes/Scout/ScoutAcceptCellLoader.h"

#include "Classes/NewLoader.h"

ScoutAcceptCellLoader* ScoutAcceptCellLoader::loader() { return kiv::newLoader<ScoutAcceptCellLoader>(); }

ScoutAcceptCell* ScoutAcceptCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return ScoutAcceptCell::create(); }
