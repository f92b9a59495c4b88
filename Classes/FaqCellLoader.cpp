/*
 * Creates the loader and its rows through shared factories, ignoring the parent and reader.
 */
#include "Classes/FaqCellLoader.h"

#include "Classes/NewLoader.h"

FaqCellLoader* FaqCellLoader::loader() { return kiv::newLoader<FaqCellLoader>(); }

FaqCell* FaqCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return FaqCell::create(); }
