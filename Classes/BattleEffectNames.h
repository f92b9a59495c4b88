/*
 * Holds the asset paths of the battle's animations and particles as compile-time strings, so a
 * path is spelled here and not at the place that loads it. Being inline constexpr, the constants
 * need no source file and can be included anywhere. Paths ending in .sam come first and the .plist
 * particle files follow. The compiler does not check that a file exists, so a misspelt path shows
 * up only when the file is loaded.
 */
#pragma once

// The battle's timeline-animation files and particle files (the particle ones end in _PARTICLE).
// A value may appear twice; each place that uses it has its own constant.
namespace BattleEffectNames {

// The path without a size letter and the S, M and L paths are four separate strings; nothing
// derives one from another, so moving the folder means editing all four.
inline constexpr const char* STATUS_LOOP_POISON = "battleEffects/status_loop_poison/status_loop_poison.sam";
inline constexpr const char* STATUS_LOOP_STUN = "battleEffects/status_loop_stun/status_loop_stun.sam";
// Sized variants sit one folder deeper than the plain file, and folder and file both repeat the
// size letter, as in status_loop_poison_s/status_loop_poison_s.sam.
inline constexpr const char* STATUS_LOOP_POISON_S = "battleEffects/status_loop_poison/status_loop_poison_s/status_loop_poison_s.sam";
inline constexpr const char* STATUS_LOOP_POISON_M = "battleEffects/status_loop_poison/status_loop_poison_m/status_loop_poison_m.sam";
inline constexpr const char* STATUS_LOOP_POISON_L = "battleEffects/status_loop_poison/status_loop_poison_l/status_loop_poison_l.sam";
inline constexpr const char* STATUS_LOOP_STUN_S = "battleEffects/status_loop_stun/status_loop_stun_s/status_loop_stun_s.sam";
inline constexpr const char* STATUS_LOOP_STUN_M = "battleEffects/status_loop_stun/status_loop_stun_m/status_loop_stun_m.sam";
inline constexpr const char* STATUS_LOOP_STUN_L = "battleEffects/status_loop_stun/status_loop_stun_l/status_loop_stun_l.sam";
inline constexpr const char* BATTLE_TIME = "battleEffects/battle_time/battle_time.sam";
inline constexpr const char* BATTLE_TIME_GUIDE = "battleEffects/battle_time_guide/battle_time_guide.sam";
// From here to FELLOW_DICE_SHINE_DEME the folder ends in _sam while the file does not, so a path
// cannot be built by doubling the name.
inline constexpr const char* SENTAKU_KANRYOU = "battleEffects/sentaku_kanryou_sam/sentaku_kanryou.sam";
inline constexpr const char* FRIEND_SENTAKU_KANRYOU = "battleEffects/friend_sentaku_kanryou_sam/friend_sentaku_kanryou.sam";
inline constexpr const char* CARD_SHINE = "battleEffects/card_shine_sam/card_shine.sam";
inline constexpr const char* FRIEND_CARD_SHINE = "battleEffects/friend_card_shine_sam/friend_card_shine.sam";
inline constexpr const char* DICE_SHINE_DEME = "battleEffects/dice_shine_deme_sam/dice_shine_deme.sam";
inline constexpr const char* FELLOW_DICE_SHINE_DEME = "battleEffects/fellow_dice_shine_deme_sam/fellow_dice_shine_deme.sam";
inline constexpr const char* RENKEI_CHANCE_1P = "battleEffects/renkei_chance_1p/renkei_chance_1p.sam";
inline constexpr const char* RENKEI_CHANCE_2P = "battleEffects/renkei_chance_2p/renkei_chance_2p.sam";
// YELL and YELL_ICON both end in yell.sam and differ only by folder; a lookup by bare file name
// would mix them up.
inline constexpr const char* YELL = "battleEffects/yellEffect/yell.sam";
inline constexpr const char* YELL_ICON = "battleEffects/yellIcon/yell.sam";
inline constexpr const char* PLAYER_SELECTED = "battleEffects/player_selected/player_selected.sam";
inline constexpr const char* EFFECT_MISS = "battleEffects/effect_miss/effect_miss.sam";
inline constexpr const char* DICE_SHINE = "battleEffects/dice_shine/dice_shine.sam";
// Same path as DICE_SHINE_DEME, and the next one equals FELLOW_DICE_SHINE_DEME. When the file
// moves, change both constants of the pair.
inline constexpr const char* DICE_SHINE_DEME_2 = "battleEffects/dice_shine_deme_sam/dice_shine_deme.sam";
inline constexpr const char* FELLOW_DICE_SHINE_DEME_2 = "battleEffects/fellow_dice_shine_deme_sam/fellow_dice_shine_deme.sam";
// The capital P is part of the path here, unlike the lower-case 1p of the renkei, resurrection and
// kyomei files; Android reads asset names case-sensitively.
inline constexpr const char* SHIELD_GUARD_1P = "battleEffects/shield_guard_1P/shield_guard_1P.sam";
inline constexpr const char* SHIELD_GUARD = "battleEffects/shield_guard/shield_guard.sam";
inline constexpr const char* DEFENSE_ICON = "battleEffects/defense_icon/defense_icon.sam";
inline constexpr const char* INSERT_WARNING = "battleEffects/insert_warning/insert_warning.sam";
inline constexpr const char* GAME_OVER = "battleEffects/game_over/game_over.sam";
// Here _sam belongs to the file name and not to the folder, the reverse of CARD_SHINE.
inline constexpr const char* RANNYU_SAM = "battleEffects/rannyu/rannyu_sam.sam";
inline constexpr const char* MONSTERSOULGET = "battleEffects/monsterSoulGet/monsterSoulGet.sam";
inline constexpr const char* SKILLREADY = "battleEffects/skillReady/skillReady.sam";
inline constexpr const char* SKILL_ALLSET = "battleEffects/skill_allSet/skill_allSet.sam";
// Shares the resurrecting folder with CONTINUE_PARTICLE, so the two move together.
inline constexpr const char* HUKKATSUCHU = "battleEffects/resurrecting/hukkatsuchu.sam";
inline constexpr const char* EFFECT_SKILL_S = "battleEffects/effect_skill_s/effect_skill_s.sam";
inline constexpr const char* EFFECT_RENKEI_S = "battleEffects/effect_renkei_s/effect_renkei_s.sam";
inline constexpr const char* RESURRECTION_1P = "battleEffects/resurrection_1p/resurrection_1p.sam";
inline constexpr const char* RESURRECTION_2P = "battleEffects/resurrection_2p/resurrection_2p.sam";
inline constexpr const char* RESURRECTION_HEEL = "battleEffects/resurrection_heel/resurrection_heel.sam";
inline constexpr const char* INSERT_STAGECLEAR = "battleEffects/stageClear/insert_stageClear.sam";
inline constexpr const char* KYOMEI_1P = "battleEffects/kyomei_1p/kyomei_1p.sam";
inline constexpr const char* KYOMEI_2P = "battleEffects/kyomei_2p/kyomei_2p.sam";
inline constexpr const char* SKILL_COUNT_GO = "battleEffects/skill_count_go/skill_count_go.sam";
inline constexpr const char* PC_ATTACK_UP = "battleEffects/pc_attack_up/pc_attack_up.sam";
// Same path as PC_ATTACK_UP; the _2 marks a second constant, not a second animation.
inline constexpr const char* PC_ATTACK_UP_2 = "battleEffects/pc_attack_up/pc_attack_up.sam";
inline constexpr const char* RETURN_GETTING_READY = "battleEffects/return_getting_ready/return_getting_ready.sam";
// The file name equals that of EFFECT_RANNYU_WAIT, but the folder is rannyu_wait instead of
// effect_rannyu_wait, so these are two paths.
inline constexpr const char* RANNYU_WAIT = "battleEffects/rannyu_wait/effect_rannyu_wait.sam";
// Here _2 does name a file of its own, unlike the _2 constants above that repeat a path.
inline constexpr const char* EFFECT_RANNYU_WAIT_2 = "battleEffects/effect_rannyu_wait/effect_rannyu_wait_2.sam";
inline constexpr const char* EFFECT_RANNYU_WAIT = "battleEffects/effect_rannyu_wait/effect_rannyu_wait.sam";
inline constexpr const char* INTRUSION_PARTY = "battleEffects/intrusion_party/intrusion_party.sam";
inline constexpr const char* LEADER_SKILL_CUTIN_TITLE = "battleEffects/leader_skill_cutin_title/leader_skill_cutin_title.sam";
inline constexpr const char* SKILL_READY_P_PARTICLE = "battleEffects/skillReady/skill_ready_p.plist";
inline constexpr const char* SKILL_ALLSET_P_PARTICLE = "battleEffects/skill_allSet/skill_allSet_p.plist";
inline constexpr const char* SKILL_ALLSET_FELLOW_P_PARTICLE = "battleEffects/skill_allSet_fellow/skill_allSet_fellow_p.plist";
inline constexpr const char* CONTINUE_PARTICLE = "battleEffects/resurrecting/continue.plist";
inline constexpr const char* RESURRECTION_HEEL_A_P_PARTICLE = "battleEffects/resurrection_heel/resurrection_heel_A_p.plist";
inline constexpr const char* RESURRECTION_HEEL_B_P_PARTICLE = "battleEffects/resurrection_heel/resurrection_heel_B_p.plist";
inline constexpr const char* STAGECLEAR_A_P_PARTICLE = "battleEffects/stageClear/stageClear_A_p.plist";
inline constexpr const char* STAGECLEAR_B_P_PARTICLE = "battleEffects/stageClear/stageClear_B_p.plist";
// The one path outside battleEffects, so code that puts that folder in front would miss it.
inline constexpr const char* BOSS_DAI_P_PARTICLE = "particles/boss_dai_p.plist";
inline constexpr const char* YELL_L_PARTICLE = "battleEffects/yellEffect/yell_l.plist";
inline constexpr const char* MONSTER_DROP_SHINE_1_P_PARTICLE = "battleEffects/drop_particle/monster_drop_shine_1_p.plist";
inline constexpr const char* MONSTER_DROP_SHINE_2_P_PARTICLE = "battleEffects/drop_particle/monster_drop_shine_2_p.plist";

}  // namespace BattleEffectNames
