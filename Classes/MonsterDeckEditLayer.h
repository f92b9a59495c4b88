#pragma once

#include "Classes/QVLayer.h"

// The screen that edits one deck's members.
class MonsterDeckEditLayer : public QVLayer {
public:
    static MonsterDeckEditLayer* create();

    // It binds no members of its own.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}
};
