#pragma once

#include "Classes/QVLayer.h"

// The result screen that counts up the experience, gold and material a cleared stage earned.
class DungeonEarnLayer : public QVLayer {
public:
    static DungeonEarnLayer* create();
};
