#pragma once

#include "Classes/QVLayer.h"

// The screen of the six decks.
class MonsterDeckLayer : public QVLayer {
public:
    static MonsterDeckLayer* create();
};
