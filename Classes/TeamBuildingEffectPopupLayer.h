#pragma once

#include "Classes/QVLayer.h"

// The popup that shows what a guild building does.
class TeamBuildingEffectPopupLayer : public QVLayer {
public:
    static TeamBuildingEffectPopupLayer* create();
};
