/*
 * Creates an unfilled card for a layout; its unit data has to be set afterwards through
 * setKivData().
 */
#include "Classes/GachaOsusumeUnitCellLoader.h"

#include "Classes/NewLoader.h"

GachaOsusumeUnitCellLoader* GachaOsusumeUnitCellLoader::loader() { return kiv::newLoader<GachaOsusumeUnitCellLoader>(); }

GachaOsusumeUnitCell* GachaOsusumeUnitCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return GachaOsusumeUnitCell::create(); }
