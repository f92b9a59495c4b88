#pragma once

#include "Classes/BattleResult.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The area and stage names at the top of the result screens, with the hard-mode mark beside the
// area's name for a hard stage. Any of the nodes may be missing.
namespace ResultStageLabels {

// The names' drop shadow.
void shadow(engine::Label* areaNameLabel, engine::Label* stageNameLabel);
void show(const kiv::battle::Result& result, engine::Label* areaNameLabel, engine::Label* stageNameLabel,
          engine::Sprite* hardSprite);

}  // namespace ResultStageLabels
