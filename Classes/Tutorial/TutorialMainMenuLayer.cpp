#include "Classes/Tutorial/TutorialMainMenuLayer.h"

#include "engine/base/Create.h"

TutorialMainMenuLayer* TutorialMainMenuLayer::create() { return engine::create<TutorialMainMenuLayer>(); }
