#pragma once

#include "Classes/MainMenuLayer.h"

// The bottom menu of the tutorial's screens: the regular menu's layout read through the
// tutorial's loader library. Its tutorial course comes with the tutorial's own screens.
class TutorialMainMenuLayer : public MainMenuLayer {
public:
    static TutorialMainMenuLayer* create();
};
