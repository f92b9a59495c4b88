#pragma once

#include <array>
#include <string>

#include "Classes/Battle/BattleEnemy.h"
#include "Classes/Battle/EffectSetting.h"
#include "Classes/KivEnums.h"

namespace engine {
class Dictionary;
}

// The guard types an enemy raises against hits, their effects and sounds, and the enemy's guard
// list (type, turns left) as the battle server describes it.
class BattleEnemyGuard {
public:
    static constexpr std::array<const char*, 6> GUARD_TYPES = {"fire", "plant", "water", "dark", "light", "guard"};
    static constexpr float kGuardPlaySeconds = 1.57f;
    static constexpr float kHitPlaySeconds = 0.52f;

    // Rebuilds the list from the server's turns by guard type: the types it names, in the order
    // of GUARD_TYPES, then every other type at 0 turns. Without a dictionary the list is empty.
    static void setGuards(kiv::battle::BattleEnemy::GuardList& guards, const engine::Dictionary* turns);
    // The entry of that type takes the count (a negative one as 0), or (type, turns) is appended.
    static void setGuard(kiv::battle::BattleEnemy::GuardList& guards, const std::string& type, int turns);

    // "en_fire_guard" ... "en_shield_guard"; empty for another type.
    static std::string makeGuardEffectByType(const std::string& type);
    static std::string hitGuardEffectByType(const std::string& type);
    // "se/" + the effect name + ".mp3".
    static std::string makeGuardSoundByType(const std::string& type);
    static std::string hitGuardSoundByType(const std::string& type);

    static kiv::battle::EffectSetting createEffectSetting(const std::string& effectName, kiv::MonsterSize size,
                                                          float playTime);
    static kiv::battle::EffectSetting makeGuardEffectSetting(const std::string& type, kiv::MonsterSize size);
    static kiv::battle::EffectSetting hitGuardEffectSetting(const std::string& type, kiv::MonsterSize size);
    static float getEffectScaleByMonsterSize(kiv::MonsterSize size);
    static float getYOffsetByMonsterSize(kiv::MonsterSize size);
};
