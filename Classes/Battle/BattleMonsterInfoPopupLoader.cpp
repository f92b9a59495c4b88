/*
 * Creates the loader through the shared helper and has it answer each layout request with a fresh
 * popup; neither the parent nor the reader influences the node.
 */
#include "Classes/Battle/BattleMonsterInfoPopupLoader.h"

#include "Classes/NewLoader.h"

BattleMonsterInfoPopupLoader* BattleMonsterInfoPopupLoader::loader() { return kiv::newLoader<BattleMonsterInfoPopupLoader>(); }

BattleMonsterInfoPopup* BattleMonsterInfoPopupLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleMonsterInfoPopup::create(); }
