#pragma once

#include "Classes/QVLayer.h"

// The screen of the six decks.
class MonsterDeckLayer : public QVLayer {
public:
    static MonsterDeckLayer* create();

    // It binds no members of its own.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}
};
