/*
 * Offers to leave the deck unsaved or go on editing, and passes only the leaving on to the
 * delegate. Built from its layout by the create() that takes a delegate; without a delegate the
 * button still closes the popup.
 */
#include "Classes/UnitMenu/MonsterEditErrorPopupLayer.h"

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/UnitMenu/MonsterEditErrorPopupLayerDelegate.h"
#include "engine/base/Create.h"

MonsterEditErrorPopupLayer* MonsterEditErrorPopupLayer::create() { return engine::create<MonsterEditErrorPopupLayer>(); }

MonsterEditErrorPopupLayer* MonsterEditErrorPopupLayer::create(MonsterEditErrorPopupLayerDelegate* delegate) {
    auto* popup = dynamic_cast<MonsterEditErrorPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::MonsterEditErrorPopupLayer));
    // Set only after loading, because the layout's node is made without a delegate.
    if (popup != nullptr) popup->setDelegate(delegate);
    return popup;
}

void MonsterEditErrorPopupLayer::onBackOKButtonPushed(engine::Ref*, engine::Control::EventType) {
    // The exit animation starts before the delegate is called, and repeated presses end here.
    if (!startClosing()) return;
    if (errorDelegate_ != nullptr) errorDelegate_->onBackOKButtonPushed();
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterEditErrorPopupLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target == this && name == "onBackOKButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onBackOKButtonPushed(sender, event); };
    }
    return MonsterEditBasePopupLayer::onResolveControlSelector(target, name);
}
