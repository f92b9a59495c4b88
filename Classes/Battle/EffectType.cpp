/*
 * Maps names to effect kinds through a table that is built on the first call and shared by later
 * ones.
 */
#include "Classes/Battle/EffectType.h"

#include <map>
#include <string>

namespace kiv::battle {

EffectType getEffectFromCstr(const char* name) {
    static const std::map<std::string, EffectType> kNames = {
        {"none", EffectNone},   {"plant", EffectPlant},       {"water", EffectWater},
        {"fire", EffectFire},   {"light", EffectLight},       {"dark", EffectDark},
        {"paralyze", EffectParalyze}, {"poison_damage", EffectPoisonDamage},
    };
    // Must come before the lookup, which builds a std::string from the name; doing that from null
    // is undefined.
    if (name == nullptr) return EffectNone;
    const auto found = kNames.find(name);
    return found != kNames.end() ? found->second : EffectNone;
}

}  // namespace kiv::battle
