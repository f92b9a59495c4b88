#include "Classes/Tutorial/TutorialHomeLayer.h"

#include "engine/base/Create.h"

TutorialHomeLayer* TutorialHomeLayer::create() { return engine::create<TutorialHomeLayer>(); }
