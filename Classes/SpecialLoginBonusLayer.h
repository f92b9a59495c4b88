#pragma once

#include "Classes/QVLayer.h"

// The login bonus screen of a special campaign.
class SpecialLoginBonusLayer : public QVLayer {
public:
    static SpecialLoginBonusLayer* create();

    // It binds no members of its own.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}
};
