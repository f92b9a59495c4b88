#pragma once

#include "Classes/Home/HomeLayer.h"

// The home screen of the tutorial: the regular home screen's layout read through the tutorial's
// loader library. Its tutorial course comes with the tutorial's own screens.
class TutorialHomeLayer : public HomeLayer {
public:
    static TutorialHomeLayer* create();
};
