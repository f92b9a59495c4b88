/*
 * Supplies layouts with fresh cells through PresentCellNode::create(), using neither the parent
 * nor the reader.
 */
#include "Classes/Present/PresentCellNodeLoader.h"

#include "Classes/NewLoader.h"

PresentCellNodeLoader* PresentCellNodeLoader::loader() { return kiv::newLoader<PresentCellNodeLoader>(); }

PresentCellNode* PresentCellNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return PresentCellNode::create(); }
