/*
 * Connects the layout reader to the deck-fixing popup: createNode() uses the plain create(), so
 * the delegate must be set afterwards.
 */
#include "Classes/UnitMenu/MonsterEditDecisionPopupLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterEditDecisionPopupLayerLoader* MonsterEditDecisionPopupLayerLoader::loader() { return kiv::newLoader<MonsterEditDecisionPopupLayerLoader>(); }

MonsterEditDecisionPopupLayer* MonsterEditDecisionPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterEditDecisionPopupLayer::create(); }
