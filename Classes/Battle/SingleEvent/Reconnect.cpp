/*
 * Rebuilds the battle on screen from the answer to a reconnection. After hiding the state
 * indications, run either fails the connection or applies the message in order: currency and
 * stamina, stage, rewards, enemies and players, and then the local player's own condition. That
 * step asks the controller for the local player, so the players have to be set before it. Stage,
 * rewards, the two lists and the wait are each skipped when absent.
 */
#include "Classes/Battle/SingleEvent/Reconnect.h"

#include "Classes/Battle/BattleBGLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEnemiesLayer.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/Battle/FrameNumbers.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace kiv::battle::event {

namespace {

constexpr int kResumed = 1;
constexpr int kBattleOver = -1;

// The hard flag comes from the controller's stage, not from the message. The wave numbers change
// as a pair or not at all, and they reach the view even when there is no menu.
void updateStage(BattleController* controller, BattleLayer* view, const engine::Dictionary* stage) {
    BattleMenuLayer* menu = view->getMenuLayer();
    if (menu != nullptr) {
        menu->setStageName(stage->stringValue("name"), stage->stringValue("area_name"), controller->getStage().isHard);
    }
    if (stage->getNumber("wave_num") == nullptr || stage->getNumber("wave_max") == nullptr) return;
    const int wave = stage->intValue("wave_num");
    const int waves = stage->intValue("wave_max");
    if (menu != nullptr) menu->setWaveNumber(wave, waves);
    view->setWaveNumber(wave, waves);
}

// Replaces the drops shown instead of adding to them: icons and count are reset before the units
// are gone through, so a second reconnection does not count them twice. Coins, material and
// experience that the message leaves out keep their present value.
void updateRewards(BattleLayer* view, const engine::Dictionary* rewards) {
    BattleMenuLayer* menu = view->getMenuLayer();
    if (menu != nullptr) {
        if (rewards->has("coin")) menu->setCoin(rewards->intValue("coin"));
        if (rewards->has("material")) menu->setMaterial(rewards->intValue("material"));
        if (rewards->has("xp")) menu->setExp(rewards->intValue("xp"));
        menu->resetDropIcon();
    }
    view->resetDropCount();
    const engine::Array* units = rewards->getArray("kivs");
    // The reset has already been done here, so rewards without "kivs" end with no drops.
    if (units == nullptr) return;
    for (std::size_t i = 0; i < units->count(); ++i) {
        const engine::Dictionary* unit = units->getDictionary(i);
        // Skipping the entry before both calls keeps the menu's icons and the view's count in
        // step.
        if (unit == nullptr || unit->getNumber("id") == nullptr) continue;
        if (menu != nullptr) menu->addDrop(kiv::KivMasterDataManager::recordOf(unit->intValue("id")).rarity);
        view->increaseDropCount();
    }
}

// Sets the visibility both ways: a node at 0 hit points is hidden, and one with 1 or more is shown
// again if it was hidden before.
void showLivingEnemies(BattleLayer* view) {
    BattleEnemiesLayer* enemiesLayer = view->getEnemiesLayer();
    if (enemiesLayer == nullptr) return;
    for (BattleEnemyNode* node : enemiesLayer->getEnemyNodes()) {
        if (node != nullptr) node->setVisible(node->getHp() > 0);
    }
}

// Pings and the reconnect indicator are stopped before the failure is reported. Status -1 has a
// text of its own; any other value gets the general one.
void fail(BattleController* controller, BattleLayer* view, int status) {
    controller->stopPinging();
    view->showReconnectIndicator(false);
    controller->failConnection(BattleController::ReconnectFailed, "復帰に失敗しました",
                               status == kBattleOver ? "戦闘がすでに終了しています" : "復帰できませんでした");
}

// A missing local player has an empty vital, so it counts as neither dying nor dead and takes the
// last branch.
void resumeLocalPlayer(BattleController* controller, BattleLayer* view) {
    BattlePlayer* me = controller->getMySelf();
    const std::string vital = me != nullptr ? me->getVital() : "";
    if (vital == BattlePlayer::kVitalDying) {
        controller->onDying();
    } else if (vital == BattlePlayer::kVitalDead) {
        controller->gameover();
    } else {
        view->showReconnectIndicator(true);
    }
}

}  // namespace

void Reconnect::run(BattleController* controller, engine::Dictionary* message) {
    BattleLayer* view = controller->getView();
    if (view == nullptr) return;
    if (BattleBGLayer* background = view->getBackgroundLayer()) background->setLoopCount(0);
    if (BattleStateIndicationLayer* indication = view->getStateIndicationLayer()) indication->hideAllIndication();
    const engine::Number* status = message->getNumber("status");
    if (status == nullptr || status->intValue() != kResumed) {
        // A missing status is passed as 0, which leads to the general text.
        fail(controller, view, status != nullptr ? status->intValue() : 0);
        return;
    }
    controller->updateVirtualCurrency(message->getDictionary("vc"));
    engine::Array* participants = message->getArray("players");
    controller->updateStamina(participants);
    if (const engine::Dictionary* stage = message->getDictionary("stage")) updateStage(controller, view, stage);
    if (const engine::Dictionary* rewards = message->getDictionary("rewards")) updateRewards(view, rewards);
    // Actions still running on the view would otherwise carry on over the restored state.
    view->stopAllActions();
    const engine::Array* enemies = message->getArray("enemies");
    // Both lists are needed, as applying one alone would mix restored enemies with old players or
    // the reverse.
    if (participants != nullptr && enemies != nullptr) {
        controller->setEnemies(enemies);
        if (BattleEnemiesLayer* enemiesLayer = view->getEnemiesLayer()) enemiesLayer->setEnemies(enemies);
        controller->setPlayers(participants);
        // Has to follow setEnemies, because it reads the hit points from the enemy nodes.
        showLivingEnemies(view);
    }
    resumeLocalPlayer(controller, view);
    // The sentinel is armed for a dying or dead local player too, not just for one who plays on.
    if (const engine::Number* wait = message->getNumber("wait")) {
        const std::uint64_t milliseconds = FrameNumbers::milliseconds(wait) + BattleController::kWaitSentinelSlackMs;
        QVLogger::log(QVLogger::Debug, "%s:%d RECONNECT SENTINEL AFTER %ld", __PRETTY_FUNCTION__, __LINE__,
                      static_cast<long>(milliseconds));
        controller->invokeSentinelAfter(milliseconds);
    }
}

}  // namespace kiv::battle::event
