#pragma once

#include "Classes/QVLayer.h"

// The result screen that counts up the experience, gold and material a cleared stage earned.
class DungeonEarnLayer : public QVLayer {
public:
    static DungeonEarnLayer* create();

    // It binds no members of its own.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}
};
