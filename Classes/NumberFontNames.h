/*
 * Gives the paths of the battle number fonts as compile-time constants. Being inline, each has a
 * single definition however many sources include it.
 */
#pragma once

// The bitmap fonts of the numbers shown in battle, one per kind.
namespace NumberFontNames {

// The paths are relative and nothing here checks them, so a renamed font file needs its constant
// changed along with it.
inline constexpr const char* NUMSEAT_003_DARK = "fonts/numseat_003_dark.fnt";
inline constexpr const char* NUMSEAT_003_FIRE = "fonts/numseat_003_fire.fnt";
inline constexpr const char* NUMSEAT_003_GUARD = "fonts/numseat_003_guard.fnt";
inline constexpr const char* NUMSEAT_003_LEAF = "fonts/numseat_003_leaf.fnt";
inline constexpr const char* NUMSEAT_003_LIGHT = "fonts/numseat_003_light.fnt";
inline constexpr const char* NUMSEAT_003_POISON = "fonts/numseat_003_poison.fnt";
inline constexpr const char* NUMSEAT_003_RECOVER = "fonts/numseat_003_recover.fnt";
inline constexpr const char* NUMSEAT_003_STUN = "fonts/numseat_003_stun.fnt";
inline constexpr const char* NUMSEAT_003_WATER = "fonts/numseat_003_water.fnt";

}  // namespace NumberFontNames
