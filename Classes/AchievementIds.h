/*
 * Gives the achievement ids fixed names, while their values come from macros in BuildSettings.h.
 * Each macro must be defined as a constant usable as a C string, or a file that includes this
 * header will not compile.
 */
#pragma once

#include "Classes/BuildSettings.h"

// The game-service achievements: one for a completed login, then one per player level reached.
namespace AchievementIds {

inline constexpr const char* LOGIN = KIV_ACHIEVEMENT_LOGIN;
// The steps are level 5, level 10, then every tenth level up to 100.
inline constexpr const char* LEVEL_5 = KIV_ACHIEVEMENT_LEVEL_5;
inline constexpr const char* LEVEL_10 = KIV_ACHIEVEMENT_LEVEL_10;
inline constexpr const char* LEVEL_20 = KIV_ACHIEVEMENT_LEVEL_20;
inline constexpr const char* LEVEL_30 = KIV_ACHIEVEMENT_LEVEL_30;
inline constexpr const char* LEVEL_40 = KIV_ACHIEVEMENT_LEVEL_40;
inline constexpr const char* LEVEL_50 = KIV_ACHIEVEMENT_LEVEL_50;
inline constexpr const char* LEVEL_60 = KIV_ACHIEVEMENT_LEVEL_60;
inline constexpr const char* LEVEL_70 = KIV_ACHIEVEMENT_LEVEL_70;
inline constexpr const char* LEVEL_80 = KIV_ACHIEVEMENT_LEVEL_80;
inline constexpr const char* LEVEL_90 = KIV_ACHIEVEMENT_LEVEL_90;
inline constexpr const char* LEVEL_100 = KIV_ACHIEVEMENT_LEVEL_100;

}  // namespace AchievementIds
