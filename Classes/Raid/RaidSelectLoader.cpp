/*
 * Supplies the layout reader with an autoreleased loader whose createNode makes RaidSelect
 * screens, ignoring parent and reader.
 */
#include "Classes/Raid/RaidSelectLoader.h"

#include "Classes/NewLoader.h"

RaidSelectLoader* RaidSelectLoader::loader() { return kiv::newLoader<RaidSelectLoader>(); }

RaidSelect* RaidSelectLoader::createNode(engine::Node*, engine::LayoutReader*) { return RaidSelect::create(); }
