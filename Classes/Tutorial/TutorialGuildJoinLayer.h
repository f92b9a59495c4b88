#pragma once

#include "Classes/QVLayer.h"

// The tutorial's guild-join screen (layout "tutorial/TutorialGuildJoinLayer"); its content comes
// with the tutorial's own screens.
class TutorialGuildJoinLayer : public QVLayer {
public:
    static TutorialGuildJoinLayer* create();

    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}
};
