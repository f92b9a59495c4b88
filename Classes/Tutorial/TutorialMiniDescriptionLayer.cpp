/*
 * Fills the popup's fields from a loaded layout and answers its OK button with a sound. The
 * constructor registers each layout name with its field in the binder, and member assignment later
 * looks the names up there, so a field added to the layout needs an entry in that table too.
 */
#include "Classes/Tutorial/TutorialMiniDescriptionLayer.h"

#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/LayerColor.h"
#include "engine/ui/Label.h"

TutorialMiniDescriptionLayer* TutorialMiniDescriptionLayer::create() { return engine::create<TutorialMiniDescriptionLayer>(); }

TutorialMiniDescriptionLayer::TutorialMiniDescriptionLayer() {
    members.add("backGround", backGround)
        .add("overlay", overlay)
        .add("titleLabel", titleLabel)
        .add("descriptionLabel", descriptionLabel);
}

void TutorialMiniDescriptionLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

bool TutorialMiniDescriptionLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                             engine::Node* node) {
    return target == this && members.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TutorialMiniDescriptionLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // Another target or name gets an empty std::function, which throws when called, so a caller
    // has to test the result first.
    if (target != this || name != "onOKPushed") return {};
    // The lambda holds a bare this, so it must not run after the popup is destroyed.
    return [this](engine::Ref* sender, engine::Control::EventType event) { onOKPushed(sender, event); };
}

void TutorialMiniDescriptionLayer::onOKPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
}
