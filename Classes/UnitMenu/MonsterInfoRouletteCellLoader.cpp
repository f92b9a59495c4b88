/*
 * Hands the layout reader a roulette cell loader and, through createNode, a newly created cell
 * that ignores both arguments.
 */
#include "Classes/UnitMenu/MonsterInfoRouletteCellLoader.h"

#include "Classes/NewLoader.h"

MonsterInfoRouletteCellLoader* MonsterInfoRouletteCellLoader::loader() {
    return kiv::newLoader<MonsterInfoRouletteCellLoader>();
}

MonsterInfoRouletteCell* MonsterInfoRouletteCellLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return MonsterInfoRouletteCell::create();
}
