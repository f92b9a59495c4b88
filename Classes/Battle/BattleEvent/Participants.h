#pragma once

#include <functional>

#include "Classes/Battle/BattlePlayer.h"

class BattleCharacterLayer;
class BattleController;
class BattleLayer;

namespace BattleEvent {

// Hit points above 0 and not "dead".
inline bool isAlive(const BattlePlayer* participant) {
    return participant != nullptr && participant->getHp() > 0 && participant->getVital() != BattlePlayer::kVitalDead;
}

// The vital state is exactly "living".
inline bool isLiving(const BattlePlayer* participant) {
    return participant != nullptr && participant->getVital() == "living";
}

// Calls back with each server index 0-3 that has both a participant and a panel.
void forEachSeat(BattleLayer* view, BattleController* controller,
                 const std::function<void(int index, BattlePlayer* participant, BattleCharacterLayer* panel)>& visit);
// The panels of client orders 0-3 that exist.
void forEachPanel(BattleLayer* view, const std::function<void(BattleCharacterLayer* panel)>& visit);

}  // namespace BattleEvent
