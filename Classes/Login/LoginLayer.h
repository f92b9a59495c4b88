#pragma once

#include "Classes/QVLayer.h"

// The login screen, which signs the player in and decides where the game resumes.
class LoginLayer : public QVLayer {
public:
    static LoginLayer* create();

    // It binds no members of its own.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}
};
