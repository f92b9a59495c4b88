/*
 * Gives the layout reader a loader whose createNode ignores its arguments and returns a fresh hand
 * icon.
 */
#include "Classes/Battle/BattleLargeIconLoader.h"

#include "Classes/NewLoader.h"

BattleLargeIconLoader* BattleLargeIconLoader::loader() { return kiv::newLoader<BattleLargeIconLoader>(); }

BattleLargeIcon* BattleLargeIconLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleLargeIcon::create(); }
