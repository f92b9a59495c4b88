#include "Classes/LoginBonusLayer.h"

#include "engine/base/Create.h"

LoginBonusLayer* LoginBonusLayer::create() { return engine::create<LoginBonusLayer>(); }
