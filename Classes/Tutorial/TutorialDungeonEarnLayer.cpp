#include "Classes/Tutorial/TutorialDungeonEarnLayer.h"

#include "engine/base/Create.h"

TutorialDungeonEarnLayer* TutorialDungeonEarnLayer::create() { return engine::create<TutorialDungeonEarnLayer>(); }
