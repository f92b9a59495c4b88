/*
 * Gives the paths of the game's music and sound effects as compile-time strings, so that code such
 * as a button handler names a constant instead of spelling out a path. Music lies under "bgm/",
 * while effects and jingles share "se/". The constants are inline, so the header can be included
 * in many source files without duplicate definitions.
 */
#pragma once

// Music and sound-effect files. A value may appear twice; each place that uses it has its own
// constant.
namespace SoundNames {

// Folder and extension frame the bare name of an effect: "se/" + "se_yes" + ".mp3" gives the same
// text as SE_YES. Music paths do not fit this pattern, since they start with "bgm/".
inline constexpr const char* FOLDER = "se/";
inline constexpr const char* EXTENSION = ".mp3";
inline constexpr const char* BGM_DEFAULT = "bgm/bgm_default.mp3";
inline constexpr const char* BGM_BATTLE_NORMAL = "bgm/bgm_battle_normal.mp3";
inline constexpr const char* BGM_BOSS_NORMAL = "bgm/bgm_boss_normal.mp3";
inline constexpr const char* SE_NO = "se/se_no.mp3";
// Same file as SE_NO. To change the sound in both places, edit both constants; editing one
// separates them. Compare such values by their text, not by pointer, because equal literals need
// not share an address.
inline constexpr const char* SE_NO_2 = "se/se_no.mp3";
inline constexpr const char* SE_YES = "se/se_yes.mp3";
inline constexpr const char* SE_SHINKA_LIGHT = "se/se_shinka_light.mp3";
inline constexpr const char* SE_KYOUKA_LIGHT = "se/se_kyouka_light.mp3";
inline constexpr const char* SE_LINK = "se/se_link.mp3";
inline constexpr const char* SE_DEAD_ENEMY = "se/se_dead_enemy.mp3";
inline constexpr const char* SE_DEAD_BOSS = "se/se_dead_boss.mp3";
inline constexpr const char* SE_DISTRIBUTE = "se/se_distribute.mp3";
inline constexpr const char* SE_SELECT = "se/se_select.mp3";
inline constexpr const char* SE_SELECT_COMPLETE = "se/se_select_complete.mp3";
inline constexpr const char* SE_ROLL = "se/se_roll.mp3";
// The spelling is part of the file name, here and in SE_DIFEND; correcting it in the path alone
// would point to a file of another name.
inline constexpr const char* SE_DICIDE = "se/se_dicide.mp3";
inline constexpr const char* SE_CONTINUE_COUNTDOWN = "se/se_continue_countdown.mp3";
inline constexpr const char* SE_RECOVER = "se/se_recover.mp3";
inline constexpr const char* SE_DIFEND = "se/se_difend.mp3";
inline constexpr const char* SE_SKILL_ATTACK = "se/se_skill_attack.mp3";
inline constexpr const char* SE_SKILL_DECIDE = "se/se_skill_decide.mp3";
inline constexpr const char* SE_SKILL_INSERT = "se/se_skill_insert.mp3";
// The file name starts with a number, which a C++ identifier cannot, hence the N in front. The
// same holds for the other constants that begin with N and digits.
inline constexpr const char* N26_SE_UNION_ATTACK = "se/26_se_union_attack.mp3";
inline constexpr const char* N29_SE_UNION_RECOVER = "se/29_se_union_recover.mp3";
inline constexpr const char* N30_SE_UNION_DEFEND = "se/30_se_union_defend.mp3";
inline constexpr const char* SE_UNION_INSERT = "se/se_union_insert.mp3";
inline constexpr const char* SE_VORL_OPEN = "se/se_vorl_open.mp3";
inline constexpr const char* SE_VORL = "se/se_vorl.mp3";
inline constexpr const char* SE_ALE_ALL = "se/se_ale_all.mp3";
inline constexpr const char* SE_KYOMEI = "se/se_kyomei.mp3";
// Repeats the path of SE_ALE_ALL, as SE_SKILL_ATTACK_2 further down repeats SE_SKILL_ATTACK.
inline constexpr const char* SE_ALE_ALL_2 = "se/se_ale_all.mp3";
inline constexpr const char* N40_SE_DROP_COIN = "se/40_se_drop_coin.mp3";
inline constexpr const char* SE_DROP_MONSTER = "se/se_drop_monster.mp3";
inline constexpr const char* N44_SE_EXP = "se/44_se_exp.mp3";
inline constexpr const char* SE_OPEN = "se/se_open.mp3";
inline constexpr const char* SE_SKILL_ATTACK_2 = "se/se_skill_attack.mp3";
inline constexpr const char* SE_SHIELD_GUARD = "se/se_shield_guard.mp3";
inline constexpr const char* PC_ATTACK_UP = "se/pc_attack_up.mp3";
inline constexpr const char* EN_POISON = "se/en_poison.mp3";
inline constexpr const char* EN_POISON_HIT = "se/en_poison_hit.mp3";
inline constexpr const char* EN_BLIND = "se/en_blind.mp3";
inline constexpr const char* SE_ENEMY_ANNOUNCE = "se/se_enemy_announce.mp3";
inline constexpr const char* SE_EN_GRAVITY = "se/se_en_gravity.mp3";
inline constexpr const char* SE_PC_FUNBARU = "se/se_pc_funbaru.mp3";
inline constexpr const char* LEADER_SKILL_CUTIN_MOC = "se/leader_skill_cutin_moc.mp3";
// The jingles are stored with the effects, so the folder and extension above fit them as well.
inline constexpr const char* JINGLE_BOSS_APPEAR = "se/jingle_boss_appear.mp3";
inline constexpr const char* JINGLE_LEVELUP_USER = "se/jingle_levelup_user.mp3";
inline constexpr const char* JINGLE_LEVELUP_MONSTER = "se/jingle_levelup_monster.mp3";
inline constexpr const char* JINGLE_EVOLUTION = "se/jingle_evolution.mp3";
inline constexpr const char* JINGLE_REINFORCE = "se/jingle_reinforce.mp3";
inline constexpr const char* KYOUKA_ACTIONLEVELUP = "se/kyouka_actionlevelup.mp3";
inline constexpr const char* KYOUKA_ACTIONLEVELUP_2 = "se/kyouka_actionlevelup.mp3";
// Here the closing digits belong to the file names: these are three different files, unlike the
// pairs where _2 marks a repeated path.
inline constexpr const char* JINGLE_GACHA_1 = "se/jingle_gacha_1.mp3";
inline constexpr const char* JINGLE_GACHA_2 = "se/jingle_gacha_2.mp3";
inline constexpr const char* JINGLE_GACHA_3 = "se/jingle_gacha_3.mp3";
inline constexpr const char* JINGLE_GAMEOVER = "se/jingle_gameover.mp3";
inline constexpr const char* JINGLE_CLEAR = "se/jingle_clear.mp3";

}  // namespace SoundNames
