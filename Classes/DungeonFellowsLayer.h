#pragma once

#include "Classes/QVLayer.h"

// The result screen of the fellows a battle was fought with.
class DungeonFellowsLayer : public QVLayer {
public:
    static DungeonFellowsLayer* create();

    // It binds no members of its own.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}
};
