/*
 * Stages the arrival of a wave. State that later steps read is set first, then the banner,
 * numbers, stamina and march are started, and last the enemies are placed with a delay that
 * depends on whether a boss comes. For a boss this handler also listens to the warning animation
 * and starts the boss music from its end.
 */
#include "Classes/Battle/BattleEvent/WaveStart.h"

#include "Classes/Battle/BattleBGLayer.h"
#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEvent/BossAriseAnimationNode.h"
#include "Classes/Battle/BattleEvent/Participants.h"
#include "Classes/Battle/BattleEvent/WaveEnemies.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattleStaminaIndicator.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/Battle/BattleWaveCountLayer.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"

namespace BattleEvent {

EventHandler* WaveStart::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<WaveStart>(view, controller, event);
}

void WaveStart::update(float) {
    if (view == nullptr || controller == nullptr || event == nullptr) return;
    if (BattleStateIndicationLayer* indication = view->getStateIndicationLayer()) indication->hideAllIndication();
    // Must come before showStamina(), which passes the beginner flag on to the gauge.
    updateBeginnerMode();
    controller->updateStamina(event->getArray("players"));
    forEachSeat(view, controller, [](int, BattlePlayer* participant, BattleCharacterLayer* panel) {
        if (isAlive(participant)) panel->clean();
    });
    showWaveNumbers();
    showStamina();
    if (BattleBGLayer* background = view->getBackgroundLayer()) {
        background->startMarch();
        // Replaces the count of 1 that StageStart set for the walk to the first wave.
        background->setLoopCount(0);
    }
    const bool boss = event->boolValue("is_boss");
    if (boss) startBossArrival();
    WaveEnemies::setEverywhere(view, controller, event->getArray("enemies"));
    // The delay is handed over in whole seconds, so the cast would cut a constant of 2.5 down to
    // 2.
    WaveEnemies::ariseAfter(view, static_cast<int>(boss ? kBossEnemyDelay : kEnemyDelay));
}

void WaveStart::updateBeginnerMode() {
    const engine::Array* modes = event->getArray("beginner_modes");
    if (modes == nullptr) return;
    // The modes run parallel to the players array, so the local player's position there picks the
    // entry: position 2 reads modes[2]. A negative position means not found, and the flag then
    // keeps its old value.
    const int me = findMe(event->getArray("players"));
    const engine::Bool* mode = me >= 0 ? modes->getBool(static_cast<std::size_t>(me)) : nullptr;
    if (mode != nullptr) controller->beginnerMode = mode->getValue();
}

void WaveStart::showWaveNumbers() {
    // Both numbers are needed; with one missing, the banner, the menu and the view keep what they
    // show.
    if (event->getNumber("wave_num") == nullptr || event->getNumber("wave_max") == nullptr) return;
    const int wave = event->intValue("wave_num");
    const int waves = event->intValue("wave_max");
    if (BattleWaveCountLayer* banner = view->getWaveCountLayer()) banner->startAnimation(wave, waves);
    if (BattleMenuLayer* menu = view->getMenuLayer()) menu->setWaveNumber(wave, waves);
    view->setWaveNumber(wave, waves);
}

void WaveStart::showStamina() {
    const Player* me = DataManager::sharedDataManager()->getPlayer();
    BattleStaminaIndicator* gauge = view->getStaminaIndicator();
    if (me != nullptr && gauge != nullptr) gauge->startAnimation(me->getStamina(), me->getStaminaMax(), controller->beginnerMode);
}

void WaveStart::startBossArrival() {
    // Passing this handler as the listener is what brings the end of the animation to
    // OnAnimSectionEnd().
    BossAriseAnimationNode* warning = BossAriseAnimationNode::create(this);
    BattleStateIndicationLayer* indication = view->getStateIndicationLayer();
    // Without the indication layer the warning has no parent and is never played, so the music it
    // would trigger is not scheduled here either.
    if (warning == nullptr || indication == nullptr) return;
    if (engine::Node* place = view->getWarningAnimation()) warning->setPosition(place->getPosition());
    indication->addChild(warning, kBossAnimationZOrder);
    warning->playWithDelay(kBossAnimationDelay);
}

void WaveStart::OnAnimSectionEnd(int, const std::string& section) {
    if (section != BossAriseAnimationNode::kSection || controller == nullptr) return;
    // The timer belongs to the controller, so it does not depend on this handler still existing
    // 0.4 s later.
    controller->scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&BattleController::playBossBGM), kBossMusicDelay);
}

}  // namespace BattleEvent
