#pragma once

#include "engine/core/Node.h"

// The full-screen busy overlay (layout "ActivityIndicator"). While it is in a scene the back key
// does nothing: it puts an empty handler on top of the scene's back-key stack when it enters and
// takes that entry off again when it leaves.
class ActivityIndicator : public engine::Node {
public:
    static ActivityIndicator* create();

    void onEnter() override;
    void onExit() override;
};
