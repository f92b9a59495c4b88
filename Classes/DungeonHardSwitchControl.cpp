#include "Classes/DungeonHardSwitchControl.h"

#include "engine/base/Create.h"

DungeonHardSwitchControl* DungeonHardSwitchControl::create() { return engine::create<DungeonHardSwitchControl>(); }
