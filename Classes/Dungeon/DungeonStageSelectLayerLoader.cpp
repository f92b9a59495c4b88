/*
 * Builds the root node of the stage list when a layout is read, leaving construction to the
 * layer's own factory.
 */
#include "Classes/Dungeon/DungeonStageSelectLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonStageSelectLayerLoader* DungeonStageSelectLayerLoader::loader() {
    return kiv::newLoader<DungeonStageSelectLayerLoader>();
}

DungeonStageSelectLayer* DungeonStageSelectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return DungeonStageSelectLayer::create();
}
