#include "Classes/Tutorial/TutorialBattleController.h"

#include "Classes/LayoutNames.h"
#include "Classes/Tutorial/TutorialBattleLayer.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/base/Create.h"

TutorialBattleController* TutorialBattleController::create() { return engine::create<TutorialBattleController>(); }

bool TutorialBattleController::init() {
    battleLayer_ = dynamic_cast<TutorialBattleLayer*>(
        TutorialManager::sharedManager()->loadCCB(LayoutNames::BattleLayer, nullptr));
    if (battleLayer_ != nullptr) battleLayer_->setController(this);
    return true;
}
