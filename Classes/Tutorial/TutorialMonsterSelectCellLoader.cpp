/*
 * Lets layouts build starter cells: createNode ignores both arguments and returns a new cell,
 * whose index starts at 0.
 */
#include "Classes/Tutorial/TutorialMonsterSelectCellLoader.h"

#include "Classes/NewLoader.h"

TutorialMonsterSelectCellLoader* TutorialMonsterSelectCellLoader::loader() {
    return kiv::newLoader<TutorialMonsterSelectCellLoader>();
}

TutorialMonsterSelectCell* TutorialMonsterSelectCellLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return TutorialMonsterSelectCell::create();
}
