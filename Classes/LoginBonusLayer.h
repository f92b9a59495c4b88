#pragma once

#include "Classes/QVLayer.h"

// The daily login bonus screen.
class LoginBonusLayer : public QVLayer {
public:
    static LoginBonusLayer* create();
};
