#pragma once

#include <string>

#include "Classes/Battle/BattleEvent/EventHandler.h"
#include "engine/sam/SamListener.h"

namespace BattleEvent {

// "wave_start": the beginner flag and the stamina, clean panels, the wave banner and numbers, the
// stamina gauge, the march to the wave, the boss's arrival and the enemies, shown 2 s later (6 s
// for a boss). The boss animation keeps this handler, its listener, until the animation ends.
class WaveStart : public EventHandler, public engine::SamListener {
public:
    static constexpr float kEnemyDelay = 2;
    static constexpr float kBossEnemyDelay = 6;
    static constexpr float kBossAnimationDelay = 2.75f;
    static constexpr float kBossMusicDelay = 0.4f;
    static constexpr int kBossAnimationZOrder = 1000;

    static EventHandler* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    void update(float t) override;

    // The boss animation's section ends: the boss music 0.4 s after "motion_start".
    void OnAnimSectionEnd(int id, const std::string& section);
    void onSectionEnd(int id, const std::string& section) override { OnAnimSectionEnd(id, section); }
    void onTimeEvent(int, const std::string&, int) override {}

private:
    void updateBeginnerMode();
    void showWaveNumbers();
    void showStamina();
    void startBossArrival();
};

}  // namespace BattleEvent
