#include "Classes/Tutorial/TutorialBattleLayer.h"

#include "Classes/Tutorial/TutorialBattleController.h"
#include "engine/base/Create.h"

TutorialBattleLayer* TutorialBattleLayer::create() { return engine::create<TutorialBattleLayer>(); }

TutorialBattleLayer::~TutorialBattleLayer() {
    if (controller_ != nullptr) controller_->release();
}

void TutorialBattleLayer::setController(TutorialBattleController* controller) {
    if (controller != nullptr) controller->retain();
    if (controller_ != nullptr) controller_->release();
    controller_ = controller;
}
