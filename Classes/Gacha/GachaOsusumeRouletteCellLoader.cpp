/*
 * Lets the layout reader build roulette cells, with a new and still empty cell from each
 * createNode().
 */
#include "Classes/Gacha/GachaOsusumeRouletteCellLoader.h"

#include "Classes/NewLoader.h"

GachaOsusumeRouletteCellLoader* GachaOsusumeRouletteCellLoader::loader() { return kiv::newLoader<GachaOsusumeRouletteCellLoader>(); }

GachaOsusumeRouletteCell* GachaOsusumeRouletteCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return GachaOsusumeRouletteCell::create(); }
