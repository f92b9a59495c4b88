#pragma once

#include "Classes/QVLayer.h"

// The daily login bonus screen.
class LoginBonusLayer : public QVLayer {
public:
    static LoginBonusLayer* create();

    // It binds no members of its own.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}
};
