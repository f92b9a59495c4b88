#pragma once

// The build's settings for outside services: the base addresses of the support-form server and
// of the static pages server, and the identifiers the game-service platform gave the game's
// achievements. Each has a compiled-in default that a build may replace with a definition of the
// macro named beside it.

#ifndef KIV_SUPPORT_FORM_BASE_URL
#define KIV_SUPPORT_FORM_BASE_URL "https://support.kiv.example"
#endif
#ifndef KIV_STATIC_PAGES_BASE_URL
#define KIV_STATIC_PAGES_BASE_URL "http://pages.kiv.example"
#endif

// The first is unlocked after each completed login, the others at player levels 5, 10, 20, ...,
// 100.
#ifndef KIV_ACHIEVEMENT_LOGIN
#define KIV_ACHIEVEMENT_LOGIN "achievement_login"
#endif
#ifndef KIV_ACHIEVEMENT_LEVEL_5
#define KIV_ACHIEVEMENT_LEVEL_5 "achievement_level_5"
#endif
#ifndef KIV_ACHIEVEMENT_LEVEL_10
#define KIV_ACHIEVEMENT_LEVEL_10 "achievement_level_10"
#endif
#ifndef KIV_ACHIEVEMENT_LEVEL_20
#define KIV_ACHIEVEMENT_LEVEL_20 "achievement_level_20"
#endif
#ifndef KIV_ACHIEVEMENT_LEVEL_30
#define KIV_ACHIEVEMENT_LEVEL_30 "achievement_level_30"
#endif
#ifndef KIV_ACHIEVEMENT_LEVEL_40
#define KIV_ACHIEVEMENT_LEVEL_40 "achievement_level_40"
#endif
#ifndef KIV_ACHIEVEMENT_LEVEL_50
#define KIV_ACHIEVEMENT_LEVEL_50 "achievement_level_50"
#endif
#ifndef KIV_ACHIEVEMENT_LEVEL_60
#define KIV_ACHIEVEMENT_LEVEL_60 "achievement_level_60"
#endif
#ifndef KIV_ACHIEVEMENT_LEVEL_70
#define KIV_ACHIEVEMENT_LEVEL_70 "achievement_level_70"
#endif
#ifndef KIV_ACHIEVEMENT_LEVEL_80
#define KIV_ACHIEVEMENT_LEVEL_80 "achievement_level_80"
#endif
#ifndef KIV_ACHIEVEMENT_LEVEL_90
#define KIV_ACHIEVEMENT_LEVEL_90 "achievement_level_90"
#endif
#ifndef KIV_ACHIEVEMENT_LEVEL_100
#define KIV_ACHIEVEMENT_LEVEL_100 "achievement_level_100"
#endif
