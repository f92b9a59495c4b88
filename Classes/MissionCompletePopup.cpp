#include "Classes/MissionCompletePopup.h"

#include "engine/base/Create.h"

MissionCompletePopup* MissionCompletePopup::create() { return engine::create<MissionCompletePopup>(); }
