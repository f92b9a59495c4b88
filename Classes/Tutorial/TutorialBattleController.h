#pragma once

#include "engine/base/Ref.h"

class TutorialBattleLayer;

// The offline tutorial battle: its battle screen is the battle layout read through the tutorial's
// loader library, which holds the controller. Main thread only.
class TutorialBattleController : public engine::Ref {
public:
    // Autoreleased; its battle screen is null when the battle layout cannot be read.
    static TutorialBattleController* create();

    bool init();

    TutorialBattleLayer* getBattleLayer() const { return battleLayer_; }

private:
    TutorialBattleLayer* battleLayer_ = nullptr;  // owns this controller, not owned by it
};
