#pragma once

namespace engine {
class Array;
}
class BattleController;
class BattleLayer;

// What the turn and wave handlers do with the wave's enemies on the screen's enemies layer.
namespace BattleEvent::WaveEnemies {

// The enemy states to the controller, then the same array to the enemies layer.
void setEverywhere(BattleLayer* view, BattleController* controller, const engine::Array* enemies);
// The enemies layer alone takes the array.
void setOnScreen(BattleLayer* view, const engine::Array* enemies);
void ariseAfter(BattleLayer* view, int seconds);
void hideAll(BattleLayer* view);
void setTargetEnabled(BattleLayer* view, bool enabled);

}  // namespace BattleEvent::WaveEnemies
