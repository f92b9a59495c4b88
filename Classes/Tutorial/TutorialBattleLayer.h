#pragma once

#include "Classes/Battle/BattleLayer.h"

class TutorialBattleController;

// The battle screen of the scripted tutorial battle; it holds the battle's controller.
class TutorialBattleLayer : public BattleLayer {
public:
    static TutorialBattleLayer* create();
    ~TutorialBattleLayer() override;

    // Retained for the life of the screen.
    void setController(TutorialBattleController* controller);
    TutorialBattleController* getController() const { return controller_; }

private:
    TutorialBattleController* controller_ = nullptr;
};
