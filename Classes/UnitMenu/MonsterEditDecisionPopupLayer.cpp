/*
 * Offers to fix the deck or go on editing, and passes only the fix on to the delegate. The
 * create() that takes a delegate builds the popup from its layout, while the plain one makes the
 * bare node. The delegate is a raw pointer, so it must still be alive when the button is pressed.
 */
#include "Classes/UnitMenu/MonsterEditDecisionPopupLayer.h"

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/UnitMenu/MonsterEditDecisionPopupLayerDelegate.h"
#include "engine/base/Create.h"

MonsterEditDecisionPopupLayer* MonsterEditDecisionPopupLayer::create() {
    return engine::create<MonsterEditDecisionPopupLayer>();
}

MonsterEditDecisionPopupLayer* MonsterEditDecisionPopupLayer::create(MonsterEditDecisionPopupLayerDelegate* delegate) {
    auto* popup =
        dynamic_cast<MonsterEditDecisionPopupLayer*>(kiv::createNodeFromCCB(LayoutNames::MonsterEditDecisionPopupLayer));
    // The cast also gives null when the layout's root is of another type.
    if (popup != nullptr) popup->setDelegate(delegate);
    return popup;
}

void MonsterEditDecisionPopupLayer::onfixDeckButtonPushed(engine::Ref* sender, engine::Control::EventType event) {
    // A press after closing has begun stops here, so the delegate hears of one fix at most.
    if (!startClosing()) return;
    if (decisionDelegate_ != nullptr) decisionDelegate_->onFixDeckButtonPushed(sender, event);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterEditDecisionPopupLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target == this && name == "onfixDeckButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onfixDeckButtonPushed(sender, event); };
    }
    return MonsterEditBasePopupLayer::onResolveControlSelector(target, name);
}
