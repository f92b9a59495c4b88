/*
 * Supplies the loader for layouts whose root is a DungeonNewAreaPopup; createNode ignores its
 * parent and reader arguments.
 */
#include "Classes/Dungeon/DungeonNewAreaPopupLoader.h"

#include "Classes/NewLoader.h"

DungeonNewAreaPopupLoader* DungeonNewAreaPopupLoader::loader() { return kiv::newLoader<DungeonNewAreaPopupLoader>(); }

DungeonNewAreaPopup* DungeonNewAreaPopupLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonNewAreaPopup::create(); }
