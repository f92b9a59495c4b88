/*
 * Supplies the layout system with SpecialLoginBonusLayer objects from their own create(); the
 * rewards are filled in later.
 */
#include "Classes/SpecialLoginBonusLayerLoader.h"

#include "Classes/NewLoader.h"

SpecialLoginBonusLayerLoader* SpecialLoginBonusLayerLoader::loader() { return kiv::newLoader<SpecialLoginBonusLayerLoader>(); }

SpecialLoginBonusLayer* SpecialLoginBonusLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return SpecialLoginBonusLayer::create(); }
