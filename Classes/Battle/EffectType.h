#pragma once

namespace kiv::battle {

// The kinds of battle effects that choose a damage number's style. The order is not that of
// kiv::Element.
enum EffectType : int {
    EffectNone = 0,
    EffectPlant = 1,
    EffectWater = 2,
    EffectFire = 3,
    EffectLight = 4,
    EffectDark = 5,
    EffectParalyze = 6,
    EffectPoisonDamage = 7,
};

// The kind named by a record's element or status name, exactly as spelt; 0 for any other text
// and for null.
EffectType getEffectFromCstr(const char* name);

}  // namespace kiv::battle
