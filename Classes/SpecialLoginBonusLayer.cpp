#include "Classes/SpecialLoginBonusLayer.h"

#include "engine/base/Create.h"

SpecialLoginBonusLayer* SpecialLoginBonusLayer::create() { return engine::create<SpecialLoginBonusLayer>(); }
