/*
 * Supplies the layout reader with battle choice screens; createNode ignores both arguments and
 * hands back a new layer.
 */
#include "Classes/Dungeon/DungeonBattleSelectLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonBattleSelectLayerLoader* DungeonBattleSelectLayerLoader::loader() { return kiv::newLoader<DungeonBattleSelectLayerLoader>(); }

DungeonBattleSelectLayer* DungeonBattleSelectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonBattleSelectLayer::create(); }
