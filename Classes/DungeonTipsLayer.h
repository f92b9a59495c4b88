#pragma once

#include "Classes/QVLayer.h"

// The tips screen after a battle (layout "DungeonResult/DungeonTipsLayer"), which fetches the
// result of a finished battle whose rewards are not yet collected.
class DungeonTipsLayer : public QVLayer {
public:
    static DungeonTipsLayer* create();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
};
