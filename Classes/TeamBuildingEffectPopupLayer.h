#pragma once

#include "Classes/QVLayer.h"

// The popup that shows what a guild building does.
class TeamBuildingEffectPopupLayer : public QVLayer {
public:
    static TeamBuildingEffectPopupLayer* create();

    // It binds no members of its own yet.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}
};
