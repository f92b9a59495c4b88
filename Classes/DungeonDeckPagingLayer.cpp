#include "Classes/DungeonDeckPagingLayer.h"

#include "engine/base/Create.h"

DungeonDeckPagingLayer* DungeonDeckPagingLayer::create() { return engine::create<DungeonDeckPagingLayer>(); }
