#pragma once

#include "Classes/PagingLayer.h"

// The pager of the deck chooser of the stage entry and party screens.
class DungeonDeckPagingLayer : public PagingLayer {
public:
    static DungeonDeckPagingLayer* create();
};
