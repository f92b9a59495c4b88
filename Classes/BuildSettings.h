#pragma once

// The build's settings, each a compiled-in default that a build may replace with a definition of
// the macro named beside it. The word-list cipher and the signing secret are secrets: they are
// never logged.

// --- The forbidden-word list and the server environments ---------------------------------------

// 64 hex digits: the 16-byte AES-128 key followed by the 16-byte initialisation vector.
#ifndef KIV_WORD_LIST_CIPHER
#define KIV_WORD_LIST_CIPHER "5a3c91e07b24d8f61e9a40c7b35d2f88c41f7a0e93b6d25874e0a1c6f92b3d57"
#endif
#ifndef KIV_PRODUCTION_HOST
#define KIV_PRODUCTION_HOST "game.kiv.example"
#endif
#ifndef KIV_STAGING_HOST
#define KIV_STAGING_HOST "staging.kiv.example"
#endif
#ifndef KIV_DEVELOPMENT_HOST
#define KIV_DEVELOPMENT_HOST "development.kiv.example"
#endif
#ifndef KIV_TIME_DEBUG_ADDRESS
#define KIV_TIME_DEBUG_ADDRESS "192.0.2.10"
#endif
#ifndef KIV_TUNING_ADDRESS
#define KIV_TUNING_ADDRESS "192.0.2.20"
#endif
#ifndef KIV_LOCAL_ADDRESS
#define KIV_LOCAL_ADDRESS "127.0.0.1"
#endif

// --- The game server's requests ------------------------------------------------------------------

// 40 lower-case hex digits, used as text: its characters are the first bytes of the signing key.
#ifndef KIV_API_SIGNING_SECRET
#define KIV_API_SIGNING_SECRET "3f9c2a7e51b04d8ca6e1f07b92d54c3e8a1b6f20"
#endif

// --- The battle server's messages --------------------------------------------------------------

// 9 characters: the battle messages are signed with this prefix followed by the signing secret.
#ifndef KIV_BATTLE_KEY_PREFIX
#define KIV_BATTLE_KEY_PREFIX "b7Kq2xW9m"
#endif

// --- Outside services: the support-form and static-pages servers, the achievements ---------------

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

// --- The store page and the review page (empty on Android: nothing opens) ------------------------

#ifndef KIV_STORE_PAGE_URL
#define KIV_STORE_PAGE_URL ""
#endif
#ifndef KIV_REVIEW_PAGE_URL
#define KIV_REVIEW_PAGE_URL ""
#endif

// --- The guild invitation: the store link in its text and the share links ----------------------

#ifndef KIV_INVITATION_STORE_LINK
#define KIV_INVITATION_STORE_LINK "https://store.kiv.example/app"
#endif
#ifndef KIV_LINE_POST_LINK
#define KIV_LINE_POST_LINK "line://msg/text/"
#endif
#ifndef KIV_TWITTER_POST_APP_LINK
#define KIV_TWITTER_POST_APP_LINK "twitter://post?text="
#endif
#ifndef KIV_TWITTER_POST_BROWSER_LINK
#define KIV_TWITTER_POST_BROWSER_LINK "https://twitter.com/intent/tweet?text="
#endif
#ifndef KIV_FACEBOOK_POST_LINK
#define KIV_FACEBOOK_POST_LINK "fb://feed"
#endif

// --- The outside community service the party screens link to ------------------------------------

#ifndef KIV_LOBI_CATEGORY_ID
#define KIV_LOBI_CATEGORY_ID "kiv-adventure"
#endif
#ifndef KIV_LOBI_GROUP_ID
#define KIV_LOBI_GROUP_ID "kiv-party"
#endif
#ifndef KIV_LOBI_WEB_HOST
#define KIV_LOBI_WEB_HOST "web.lobi.example"
#endif
