#include "Classes/DungeonReconnectLayer.h"

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "engine/base/Create.h"

DungeonReconnectLayer* DungeonReconnectLayer::create() { return engine::create<DungeonReconnectLayer>(); }

DungeonReconnectLayer* DungeonReconnectLayer::createReconnectLayer(const Dungeon::Stage& stage) {
    auto* layer = dynamic_cast<DungeonReconnectLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonReconnectLayer));
    if (layer == nullptr) return nullptr;
    layer->setStage(stage);
    return layer;
}
