#pragma once

#include "Classes/BattleResult/DungeonEarnLayer.h"

// The earn screen after the tutorial battle: the regular earn screen's layout read through the
// tutorial's loader library. Its tutorial course comes with the tutorial's own screens.
class TutorialDungeonEarnLayer : public DungeonEarnLayer {
public:
    static TutorialDungeonEarnLayer* create();
};
