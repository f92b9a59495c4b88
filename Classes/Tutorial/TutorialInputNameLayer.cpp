#include "Classes/Tutorial/TutorialInputNameLayer.h"

#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"

TutorialInputNameLayer* TutorialInputNameLayer::create() { return engine::create<TutorialInputNameLayer>(); }

std::function<void(engine::Ref*)> TutorialInputNameLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                        const std::string& name) {
    if (target != this || name != "onDataTransferPushed") return {};
    return [this](engine::Ref* sender) { onDataTransferPushed(sender); };
}

void TutorialInputNameLayer::onDataTransferPushed(engine::Ref*) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    kiv::transitionTo(LayoutNames::AccountTransferLayer);
}
