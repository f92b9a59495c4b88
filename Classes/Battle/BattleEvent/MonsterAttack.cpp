/*
 * Plays one enemy attack: the attacker's motion, the result of each hit on its participant, then
 * the sounds and the shaking of the screen. All hits are handled in a single pass, and what should
 * be seen later is handed to delays. The participants' hit points are therefore already final
 * while the panels still show the old ones. Sounds are gathered during the pass and started after
 * it, so several hits with the same result are heard once.
 */
#include "Classes/Battle/BattleEvent/MonsterAttack.h"

#include <map>
#include <string>

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattlePlayerSideEffectLayer.h"
#include "Classes/Battle/EffectType.h"
#include "Classes/KivSound.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

namespace {

// The delays count from update and not from the previous hit: for every target the damage number
// is due at 0.2 seconds, the hit points at 0.3 and the hold-out effect at 0.8.
constexpr float kDamageDelaySeconds = 0.2f;
constexpr float kShakeSeconds = 0.2f;
constexpr float kHpDelaySeconds = 0.3f;
constexpr float kHoldOutDelaySeconds = 0.8f;
constexpr float kScreenShakeDelaySeconds = 0.2f;

}  // namespace

MonsterAttack* MonsterAttack::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<MonsterAttack>(view, controller, event);
}

void MonsterAttack::update(float) {
    if (event == nullptr || event->getNumber("by") == nullptr) return;
    const int by = event->intValue("by");
    // An attacker outside the wave only loses its motion; the hits still take effect.
    if (by >= 0 && by < getEnemyNodeSize()) getEnemyNode(by)->attackMotion();
    kiv::playSoundEffect(SoundNames::SE_SKILL_ATTACK, false);

    std::map<std::string, float> sounds;  // each file once, in file-name order
    bool localHit = false;
    BattlePlayerSideEffectLayer* effects = getSideEffects();
    const engine::Array* attacks = event->getArray("attacks");
    for (std::size_t i = 0; attacks != nullptr && i < attacks->count(); ++i) {
        const engine::Dictionary* hit = attacks->getDictionary(i);
        if (hit == nullptr || hit->getNumber("target") == nullptr || hit->getNumber("guard") == nullptr) continue;
        const int target = hit->intValue("target");
        BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(target);
        BattlePlayer* participant = controller->getPlayer(target);
        if (panel == nullptr || participant == nullptr) continue;
        // Set before the guard is looked at, so a guarded hit on the local player counts too.
        localHit = localHit || panel == view->getPlayerLayer();
        const bool hasHp = hit->getNumber("hp") != nullptr;
        // A hit without "hp" keeps the participant's present value, which an earlier hit of this
        // event may have set; the panel update below thus has a value in either case.
        const int hp = hasHp ? hit->intValue("hp") : participant->getHp();
        if (hasHp) {
            participant->setHp(hp);
            refreshDeckPopupFor(participant);
        }
        const int order = clientOrderOf(target);
        const std::string element = hit->stringValue("element", "dark");
        if (effects != nullptr) {
            effects->playDamage(order, hit->intValue("damage"),
                                BattleEnemyNode::damageFontOf(kiv::battle::getEffectFromCstr(element.c_str())),
                                kDamageDelaySeconds);
        }
        // A guard of 0 shakes the panel, while 1 or more shows the shield instead. The damage
        // number above appears in both cases.
        if (hit->intValue("guard") < 1) {
            panel->shake(kShakeSeconds);
        } else {
            if (effects != nullptr) effects->playSheild(order);
            sounds[SoundNames::SE_SHIELD_GUARD] = kDamageDelaySeconds;
        }
        if (hit->stringValue("type") == "percent_of_current") {
            if (effects != nullptr) effects->playGravityEffect(order);
            sounds[SoundNames::SE_EN_GRAVITY] = kDamageDelaySeconds;
        }
        panel->updateHpWithDelay(hp, kHpDelaySeconds);
        if (hit->boolValue("is_hold_out_skill_invoked") && effects != nullptr) {
            // The effects layer runs the delay itself, so the pointer is used by the layer it
            // points to. The order is copied, as this pass is over when the callback runs.
            effects->runAction(engine::Sequence::create(engine::DelayTime::create(kHoldOutDelaySeconds),
                                                        engine::CallFunc::create([effects, order] { effects->playBearEffect(order); })));
            sounds[SoundNames::SE_PC_FUNBARU] = kHoldOutDelaySeconds;
        }
    }
    for (const auto& [file, delay] : sounds) {
        QVLogger::log(QVLogger::Debug, "%s:%d play %s after %f", __PRETTY_FUNCTION__, __LINE__, file.c_str(), delay);
        kiv::playSoundEffectWithDelay(file, delay);
    }
    BattleLayer* screen = view;
    // The background shakes for every attack, even one without hits; the flash needs a hit on the
    // local player. localHit is captured by value because update has returned by then.
    view->runAction(engine::Sequence::create(engine::DelayTime::create(kScreenShakeDelaySeconds), engine::CallFunc::create([screen, localHit] {
        screen->bgShaking();
        if (localHit) screen->damageFlashing();
    })));
}

}  // namespace BattleEvent
