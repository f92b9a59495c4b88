/*
 * Supplies the root node of the stamina prompt to the layout reader, through the prompt's own
 * create.
 */
#include "Classes/Dungeon/DungeonStaminaInfoLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonStaminaInfoLayerLoader* DungeonStaminaInfoLayerLoader::loader() { return kiv::newLoader<DungeonStaminaInfoLayerLoader>(); }

DungeonStaminaInfoLayer* DungeonStaminaInfoLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonStaminaInfoLayer::create(); }
