#pragma once

#include "Classes/QVLayer.h"

// The login bonus screen of a special campaign.
class SpecialLoginBonusLayer : public QVLayer {
public:
    static SpecialLoginBonusLayer* create();
};
