/*
 * Hands layouts a new SpecialLoginBonusCell for a node, leaving the parent and reader arguments
 * unused.
 */
#include "Classes/Home/SpecialLoginBonusCellLoader.h"

#include "Classes/NewLoader.h"

SpecialLoginBonusCellLoader* SpecialLoginBonusCellLoader::loader() { return kiv::newLoader<SpecialLoginBonusCellLoader>(); }

SpecialLoginBonusCell* SpecialLoginBonusCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return SpecialLoginBonusCell::create(); }
