/*
 * Supplies the layout reader with an autoreleased loader whose createNode makes RankingCellNode
 * rows, ignoring parent and reader.
 */
#include "Classes/Ranking/RankingCellNodeLoader.h"

#include "Classes/NewLoader.h"

RankingCellNodeLoader* RankingCellNodeLoader::loader() { return kiv::newLoader<RankingCellNodeLoader>(); }

RankingCellNode* RankingCellNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return RankingCellNode::create(); }
