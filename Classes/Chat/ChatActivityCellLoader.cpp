/*
 * Lets the row layout create its ChatActivityCell, with loader() supplying the loader object for
 * it.
 */
#include "Classes/Chat/ChatActivityCellLoader.h"

#include "Classes/NewLoader.h"

ChatActivityCellLoader* ChatActivityCellLoader::loader() { return kiv::newLoader<ChatActivityCellLoader>(); }

ChatActivityCell* ChatActivityCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return ChatActivityCell::create(); }
