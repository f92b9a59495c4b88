#pragma once

#include "Classes/BattleEffectMasterData.h"
#include "Classes/Battle/BattleEvent/EventHandler.h"

namespace BattleEvent {

// Units attack ("attack"): the hit effects, each hit's damage number after the effect's moment
// with the element's advantage, and the guards that blocked a part of it with their sounds.
class Attack : public EventHandler {
public:
    static Attack* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;
    // One hit effect of the record at x, by the enemy's size.
    void playEffect(const kiv::BattleEffectMasterData& record, float x, kiv::MonsterSize size);
};

}  // namespace BattleEvent
