/*
 * Ties a popup's layout to its code: node names go to the members registered in the constructor,
 * and the button's selector goes to onOKPushed. That handler plays a sound and starts the outro
 * with no callback, so nothing here learns when it ends.
 */
#include "Classes/Tutorial/TutorialDescriptionLayer.h"

#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

TutorialDescriptionLayer* TutorialDescriptionLayer::create() { return engine::create<TutorialDescriptionLayer>(); }

TutorialDescriptionLayer::TutorialDescriptionLayer() {
    members.add("backGround", backGround)
        .add("titleLabel", titleLabel)
        .add("descriptionImage", descriptionImage)
        .add("popupBaseImage", popupBaseImage)
        .add("okButton", okButton)
        .add("titleImageNode", titleImageNode);
}

void TutorialDescriptionLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

bool TutorialDescriptionLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                         engine::Node* node) {
    // The target is tested first, so a name meant for another object never reaches the binder.
    return target == this && members.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TutorialDescriptionLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onOKPushed") return {};
    // The handler holds a bare this and must not be called once the layer is gone.
    return [this](engine::Ref* sender, engine::Control::EventType event) { onOKPushed(sender, event); };
}

void TutorialDescriptionLayer::onOKPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    outroWithCallback(nullptr, nullptr, kOutroTimeline);
}
