/*
 * Builds one large JSON object by appending to a single string, with values that depend only on
 * the ids, so each call gives the same text. versionCheckAnswer opens the object, passes the
 * string through four append functions and adds the final brace. The first three end on a comma
 * and the last does not, so their order matters. Skill, leader skill, combination skill and action
 * references are taken modulo the size of their table, plus 1, so they point at ids that the
 * answer also defines.
 */
#pragma once

// A version-check answer of about 5 MB, shaped as the game server sends one: 6,000 unit kinds in
// evolution chains of four, each with three roulettes, over 1,500 skills and leader skills, 300
// combination skills, 2,000 actions, battle effects, the player levels and the natures.
#include <string>

namespace bench {

namespace versioncheck {

constexpr int kKinds = 6000;
constexpr int kSkills = 1500;
constexpr int kActions = 2000;
// kKinds has to be a multiple of this. With 6,002 kinds, the division in appendKindsAndTrees would
// still give 1,500 trees, kinds 6,001 and 6,002 would name a tree 1,501 that is not written, and
// kind 6,002 would evolve into a missing 6,003.
constexpr int kChainLength = 4;

inline std::string n(int value) { return std::to_string(value); }

inline void appendSkills(std::string& text) {
    text += R"("skills":{)";
    for (int id = 1; id <= kSkills; ++id) {
        if (id > 1) text += ',';
        text += '"' + n(id) + R"(":{"id":)" + n(id) + R"(,"name":"スキル)" + n(id) +
                R"(","description":"敵単体に攻撃力の)" + n(id % 300) + R"(%のダメージを与える","icon":)" +
                n(id % 40) + R"(,"cooldown":)" + n(id % 9) + R"(,"lv_max":)" + n(id % 10 + 1) +
                R"(,"subicon":)" + n(id % 5) + R"(,"rank":)" + n(id % 4) + '}';
    }
    text += "},";
    text += R"("leader_skills":{)";
    for (int id = 1; id <= kSkills; ++id) {
        if (id > 1) text += ',';
        text += '"' + n(id) + R"(":{"id":)" + n(id) + R"(,"name":"リーダー)" + n(id) +
                R"(","description":"火属性の攻撃力が1.5倍になる"})";
    }
    text += "},";
    text += R"("combination_skills":{)";
    // The 300 is repeated as the modulus of combination_skill_id in appendKind; lowering it here
    // alone would leave kinds naming combination skills that are not defined.
    for (int id = 1; id <= 300; ++id) {
        if (id > 1) text += ',';
        text += '"' + n(id) + R"(":{"id":)" + n(id) + R"(,"name":"コンビ)" + n(id) +
                R"(","description":"二体で連携する","icon":1,"subicon":2,"rank":3})";
    }
    text += "},";
}

inline void appendActions(std::string& text) {
    text += R"("actions":{)";
    for (int id = 1; id <= kActions; ++id) {
        if (id > 1) text += ',';
        text += '"' + n(id) + R"(":{"name":"アクション)" + n(id) + R"(","description":"ルーレットの効果)" + n(id) +
                R"(","icon":)" + n(id % 60) + R"(,"subicon":)" + n(id % 7) + R"(,"rank":)" + n(id % 5) + '}';
    }
    text += R"(},"action_xp_table":{)";
    // The inner parentheses are needed: without them the comma literal plus the quote character
    // would be pointer arithmetic, not joined text. Level 1 needs 0 xp, level 2 needs 150 and
    // level 10 needs 1,350.
    for (int lv = 1; lv <= 10; ++lv) text += (lv > 1 ? "," : "") + ('"' + n(lv) + R"(":{"xp":)" + n((lv - 1) * 150) + '}');
    text += "},";
}

inline void appendKind(std::string& text, int id) {
    // The moduli 5, 7 and 3 used below are the lengths of these arrays, so a list that shrinks
    // needs its modulus lowered too.
    static const char* const kElements[] = {"fire", "water", "plant", "light", "dark"};
    static const char* const kTypes[] = {"attack", "balance", "reduce", "heal", "evolution", "powerUp", "skillUp"};
    static const char* const kSizes[] = {"S", "M", "L"};
    // The last kind of a chain gets evolve 0, the others the next id. Kind 5 evolves into 6 and
    // kind 8 into nothing, and both get tree (id - 1) / 4 + 1 = 2.
    const bool lastForm = id % kChainLength == 0;
    text += '"' + n(id) + R"(":{"id":)" + n(id) + R"(,"name":"モンスター)" + n(id) + R"(","cost":)" + n(id % 30) +
            R"(,"rarity":)" + n(id % 8 + 1) + R"(,"size":")" + kSizes[id % 3] + R"(","type":")" + kTypes[id % 7] +
            R"(","element":")" + kElements[id % 5] + R"(","max_lv":)" + n(30 + id % 70) +
            R"(,"xp_type":1000000,"base_xp":)" + n(id % 200) + R"(,"base_price":)" + n(id % 300) +
            R"(,"init_hp":)" + n(100 + id % 50) + R"(,"max_hp":)" + n(1000 + id % 500) + R"(,"init_atk":)" +
            n(50 + id % 30) + R"(,"max_atk":)" + n(500 + id % 300) + R"(,"init_int":)" + n(20 + id % 10) +
            R"(,"max_int":)" + n(200 + id % 100) + R"(,"skill_lv_up":1,"skill_lv_up_depend_on_element":2)" +
            R"(,"max_action_lv":3,"bonus_action_xp":)" + n(id % 50) + R"(,"skill_id":)" + n(id % kSkills + 1) +
            R"(,"leader_skill_id":)" + n(id % kSkills + 1) + R"(,"combination_skill_id":)" + n(id % 300 + 1) +
            R"(,"evolve":)" + n(lastForm ? 0 : id + 1) + R"(,"evolution_tree_id":)" + n((id - 1) / kChainLength + 1) +
            R"(,"evolve_materials":[)" + n(id % 97) + ',' + n(id % 89) + ',' + n(id % 83) + ",0,0]" +
            R"(,"roulettes":[)";
    for (int lv = 1; lv <= 3; ++lv) {
        if (lv > 1) text += ',';
        text += R"({"lv":)" + n(lv) + R"(,"roulette":[)";
        // Six consecutive action ids, wrapping from 2,000 to 1. Kind 1 at level 1 starts from 7 +
        // 13 + 0 = 20, giving actions 21 to 26; level 2 starts 13 further on, at 34.
        for (int cell = 0; cell < 6; ++cell) text += (cell ? "," : "") + n((id * 7 + lv * 13 + cell) % kActions + 1);
        text += "]}";
    }
    text += "]}";
}

inline void appendKindsAndTrees(std::string& text) {
    text += R"("kivs":{)";
    for (int id = 1; id <= kKinds; ++id) {
        if (id > 1) text += ',';
        appendKind(text, id);
    }
    text += R"(},"evolution_tree":{)";
    for (int tree = 1; tree <= kKinds / kChainLength; ++tree) {
        if (tree > 1) text += ',';
        // Inverse of the tree id in appendKind: tree 2 starts at kind 5 and lists 5, 6, 7 and 8.
        // The four members are written out below, so a different kChainLength needs that line
        // changed as well.
        const int first = (tree - 1) * kChainLength + 1;
        text += '"' + n(tree) + R"(":[)" + n(first) + ',' + n(first + 1) + ',' + n(first + 2) + ',' + n(first + 3) + ']';
    }
    text += "},";
}

inline void appendEffectsLevelsAndNatures(std::string& text) {
    text += R"("effects":{)";
    for (int id = 1; id <= 500; ++id) {
        if (id > 1) text += ',';
        text += '"' + n(id) + R"(":{"id":)" + n(id) + R"(,"is_full_screen":)" + (id % 2 ? "true" : "false") +
                R"(,"damage_pop_at":0.35,"name":"effect_)" + n(id) +
                R"(","length":1.2,"y_s":10.5,"y_m":20.5,"y_l":30.5,"particle_start_at":0.1,"particle_y":-12.0,"se":"se_)" +
                n(id) + R"(.mp3","se_at":0.2})";
    }
    text += R"(},"user_status_master":[)";
    // An array rather than an object keyed by level, so the position stands for the level: the
    // first element is level 1 with 10 xp, the last level 300 with 900,000.
    for (int lv = 1; lv <= 300; ++lv) text += (lv > 1 ? "," : "") + (R"({"xp":)" + n(lv * lv * 10) + '}');
    text += R"(],"kiv_characters":{)";
    for (int id = 1; id <= 30; ++id) {
        if (id > 1) text += ',';
        text += '"' + n(id) + R"(":{"id":)" + n(id) + R"(,"name":"性格)" + n(id) +
                R"(","valiation":{"hp":"A","atk":"B","int":"C"},"normal":{"A":1.01,"B":0.99,"C":1.0},)" +
                R"("rare":{"A":1.02,"B":0.98,"C":1.0},"s_rare":{"A":1.03,"B":0.97,"C":1.0},"ss_rare":{"A":1.04,"B":0.96,"C":1.0}})";
    }
    // No comma here, because versionCheckAnswer closes the whole object straight after.
    text += "}";
}

}  // namespace versioncheck

inline std::string versionCheckAnswer() {
    using namespace versioncheck;
    std::string text = R"({"status":1,"latest_asset_version":"1.2.3","asset_server":"https://assets.invalid/",)";
    appendSkills(text);
    appendActions(text);
    appendKindsAndTrees(text);
    appendEffectsLevelsAndNatures(text);
    return text + "}";
}


}  // namespace bench
