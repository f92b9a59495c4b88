#include "Classes/Battle/BattlePanelStandInLoader.h"

#include "Classes/NewLoader.h"

BattlePanelStandInLoader* BattlePanelStandInLoader::loader() { return kiv::newLoader<BattlePanelStandInLoader>(); }

BattlePanelStandIn* BattlePanelStandInLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return BattlePanelStandIn::create();
}
