#include "Classes/DungeonAreaCell.h"

#include "engine/base/Create.h"

DungeonAreaCell* DungeonAreaCell::create() { return engine::create<DungeonAreaCell>(); }
