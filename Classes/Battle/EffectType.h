#pragma once

namespace kiv::battle {

// The kinds of effect a record names, which choose the damage numbers' fonts. The order is not
// that of kiv::Element.
enum EffectType { none = 0, plant = 1, water = 2, fire = 3, light = 4, dark = 5, paralyze = 6, poison_damage = 7 };

// "plant" 1 ... "poison_damage" 7, "none" 0; any other text (a capital letter too) 0.
EffectType getEffectFromCstr(const char* name);

}  // namespace kiv::battle
