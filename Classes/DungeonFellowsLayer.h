#pragma once

#include "Classes/QVLayer.h"

// The result screen of the fellows a battle was fought with.
class DungeonFellowsLayer : public QVLayer {
public:
    static DungeonFellowsLayer* create();
};
