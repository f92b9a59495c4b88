/*
 * Shares one closing flag between three ways out of the popup: the edit-again button, close() and
 * an outside touch. The first of them sets closing_, and nothing here clears it, so a later one
 * starts no second exit. Derived popups call startClosing() before telling their delegate, and
 * supply the layout name under which the second button is bound.
 */
#include "Classes/UnitMenu/MonsterEditBasePopupLayer.h"

#include "Classes/KivSound.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/SoundNames.h"
#include "engine/ui/ControlButton.h"

bool MonsterEditBasePopupLayer::startClosing() {
    if (closing_) return false;
    closing_ = true;
    playExitAnimation();
    return true;
}

void MonsterEditBasePopupLayer::close() { startClosing(); }

// Sets the flag itself rather than through startClosing(), which would also play the exit
// animation; here the closing is left to the base popup.
void MonsterEditBasePopupLayer::closeByOutsideTouch() {
    if (closing_) return;
    closing_ = true;
    PopupLayer::closeByOutsideTouch();
}

void MonsterEditBasePopupLayer::onReEditButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    startClosing();
}

bool MonsterEditBasePopupLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && memberName == "reEditButton") return KIV_BIND_MEMBER_OF_KIND(reEditButton, node, "reEditButton");
    if (target == this && memberName == secondButtonName()) {
        return KIV_BIND_MEMBER_OF_KIND(secondButton, node, secondButtonName());
    }
    return PopupLayer::onAssignMember(target, memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterEditBasePopupLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target == this && name == "onReEditButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onReEditButtonPushed(sender, event); };
    }
    return PopupLayer::onResolveControlSelector(target, name);
}
