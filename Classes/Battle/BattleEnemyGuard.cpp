/*
 * Keeps an enemy's guard list in a fixed order and derives the effect, sound and placement that go
 * with a guard type. The names build on each other: a type maps to a base effect name, the hit
 * variant adds a suffix, and the sounds wrap either name in a path. All methods are static and the
 * lists belong to the callers.
 */
#include "Classes/Battle/BattleEnemyGuard.h"

#include <algorithm>
#include <map>

#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

void BattleEnemyGuard::setGuards(kiv::battle::BattleEnemy::GuardList& guards, const engine::Dictionary* turns) {
    guards.clear();
    if (turns == nullptr) return;
    // Types missing from the dictionary wait here so that they end up behind the named ones. With
    // turns for water and guard only, the list becomes water, guard, then fire, plant, dark and
    // light at 0.
    kiv::battle::BattleEnemy::GuardList absent;
    for (const char* type : GUARD_TYPES) {
        if (const engine::Number* count = turns->getNumber(type)) {
            setGuard(guards, type, count->intValue());
        } else {
            absent.emplace_back(type, 0);
        }
    }
    guards.insert(guards.end(), absent.begin(), absent.end());
}

void BattleEnemyGuard::setGuard(kiv::battle::BattleEnemy::GuardList& guards, const std::string& type, int turns) {
    const auto entry = std::find_if(guards.begin(), guards.end(), [&](const auto& guard) { return guard.first == type; });
    if (entry != guards.end()) {
        entry->second = std::max(0, turns);
    } else {
        guards.emplace_back(type, turns);
    }
}

std::string BattleEnemyGuard::makeGuardEffectByType(const std::string& type) {
    // A table is needed because the effect names do not follow the types: plant becomes leaf,
    // light becomes shine and guard becomes shield.
    static const std::map<std::string, std::string> kEffects = {
        {"fire", "en_fire_guard"},  {"plant", "en_leaf_guard"},  {"water", "en_water_guard"},
        {"dark", "en_dark_guard"},  {"light", "en_shine_guard"}, {"guard", "en_shield_guard"},
    };
    const auto found = kEffects.find(type);
    return found != kEffects.end() ? found->second : "";
}

std::string BattleEnemyGuard::hitGuardEffectByType(const std::string& type) { return makeGuardEffectByType(type) + "_hit"; }

std::string BattleEnemyGuard::makeGuardSoundByType(const std::string& type) {
    return "se/" + makeGuardEffectByType(type) + ".mp3";
}

// For light this gives "se/en_shine_guard_hit.mp3".
std::string BattleEnemyGuard::hitGuardSoundByType(const std::string& type) {
    return "se/" + hitGuardEffectByType(type) + ".mp3";
}

kiv::battle::EffectSetting BattleEnemyGuard::createEffectSetting(const std::string& effectName, kiv::MonsterSize size,
                                                                 float playTime) {
    kiv::battle::EffectSetting setting;
    setting.name = effectName;
    setting.length = playTime;
    // The size decides only the height here; the scale for a size is a separate query.
    setting.y = getYOffsetByMonsterSize(size);
    return setting;
}

kiv::battle::EffectSetting BattleEnemyGuard::makeGuardEffectSetting(const std::string& type, kiv::MonsterSize size) {
    return createEffectSetting(makeGuardEffectByType(type), size, kGuardPlaySeconds);
}

kiv::battle::EffectSetting BattleEnemyGuard::hitGuardEffectSetting(const std::string& type, kiv::MonsterSize size) {
    return createEffectSetting(hitGuardEffectByType(type), size, kHitPlaySeconds);
}

float BattleEnemyGuard::getEffectScaleByMonsterSize(kiv::MonsterSize size) {
    switch (size) {
        case kiv::MonsterSize::M: return 1.3f;
        case kiv::MonsterSize::L: return 1.7f;
        default: return 1.0f;
    }
}

float BattleEnemyGuard::getYOffsetByMonsterSize(kiv::MonsterSize size) {
    // M and L share one offset although their scales differ.
    return size == kiv::MonsterSize::M || size == kiv::MonsterSize::L ? 140.0f : 40.0f;
}
