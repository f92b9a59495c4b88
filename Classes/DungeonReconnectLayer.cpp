/*
 * Leads from a notice popup to the resumed battle. Loading the layout puts up the popup, and its
 * button, whichever index it reports, covers the screen with an indicator and fades to the battle.
 */
#include "Classes/DungeonReconnectLayer.h"

#include "Classes/Battle/BattleLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLogger.h"
#include "engine/base/Create.h"

DungeonReconnectLayer* DungeonReconnectLayer::create() { return engine::create<DungeonReconnectLayer>(); }

DungeonReconnectLayer* DungeonReconnectLayer::createReconnectLayer(const Dungeon::Stage& stage) {
    auto* layer = dynamic_cast<DungeonReconnectLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonReconnectLayer));
    if (layer == nullptr) return nullptr;
    // The stage arrives after the layout is read, so onNodeLoaded() cannot rely on it; only the
    // button handler uses it.
    layer->setStage(stage);
    return layer;
}

void DungeonReconnectLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    popup_ = PopupLayer::create(this, "", kMessage);
    if (popup_ == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no popup", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    addChild(popup_, kPopupZOrder);
}

void DungeonReconnectLayer::onPopupButtonPushed(PopupLayer*, int) {
    popup_ = nullptr;
    if (engine::Node* indicator = kiv::createNodeFromCCB(LayoutNames::ActivityIndicator)) {
        // The same constant serves as z-order and as tag, keeping the indicator above the popup's
        // 10000.
        addChild(indicator, kIndicatorZOrder, kIndicatorZOrder);
    }
    if (!kiv::transitionWithFade(BattleLayer::createBattleLayer(stage_, BattleLayer::ReconnectBattle), kBattleFadeSeconds)) {
        QVLogger::log(QVLogger::Debug, "%s:%d no battle screen", __PRETTY_FUNCTION__, __LINE__);
    }
}
