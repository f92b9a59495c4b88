/*
 * Supplies the loader and, whenever a node is requested, a new ScoutConfirmCell, ignoring both
 * arguments.
 */
#include "Classes/Scout/ScoutConfirmCellLoader.h"

#include "Classes/NewLoader.h"

ScoutConfirmCellLoader* ScoutConfirmCellLoader::loader() { return kiv::newLoader<ScoutConfirmCellLoader>(); }

ScoutConfirmCell* ScoutConfirmCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return ScoutConfirmCell::create(); }
