/*
 * Makes an unattached popup for the layout reader; createNode uses neither the parent nor the
 * reader.
 */
#include "Classes/Battle/BattleDeckInfoPopupLoader.h"

#include "Classes/NewLoader.h"

BattleDeckInfoPopupLoader* BattleDeckInfoPopupLoader::loader() { return kiv::newLoader<BattleDeckInfoPopupLoader>(); }

BattleDeckInfoPopup* BattleDeckInfoPopupLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleDeckInfoPopup::create(); }
