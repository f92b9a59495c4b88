#include "Classes/TeamBuildingEffectPopupLayer.h"

#include "engine/base/Create.h"

TeamBuildingEffectPopupLayer* TeamBuildingEffectPopupLayer::create() { return engine::create<TeamBuildingEffectPopupLayer>(); }
