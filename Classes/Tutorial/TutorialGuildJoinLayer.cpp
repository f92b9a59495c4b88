#include "Classes/Tutorial/TutorialGuildJoinLayer.h"

#include "engine/base/Create.h"

TutorialGuildJoinLayer* TutorialGuildJoinLayer::create() { return engine::create<TutorialGuildJoinLayer>(); }
