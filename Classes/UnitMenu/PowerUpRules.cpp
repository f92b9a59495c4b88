/*
 * Decides what a power-up can still raise on a unit and which box positions may not serve as its
 * material. Three predicates compare level, skill and action with their maximums; the growth check
 * and the note build on them, while the material picker needs the level alone.
 */
#include "Classes/UnitMenu/PowerUpRules.h"

#include <vector>

#include "Classes/Kiv.h"
#include "Classes/Player.h"

namespace kiv {

namespace {

bool levelAtMax(const Kiv* unit) { return unit->lv >= unit->getMaxLv(); }
// A skill with a cooldown below 1 counts as finished, so it cannot keep canStillGrow true.
bool skillAtMax(const Kiv* unit) { return unit->getSkill().cooldown < 1 || unit->getSkillLv() >= unit->getMaxSkillLv(); }
bool actionAtMax(const Kiv* unit) { return unit->getMaxActionLv() < 1 || unit->actionLv >= unit->getMaxActionLv(); }

std::string joined(const std::vector<const char*>& words) {
    std::string text;
    for (const char* word : words) text += (text.empty() ? "" : "と") + std::string(word);
    return text;
}

}  // namespace

bool canStillGrow(const Kiv* unit) { return !(levelAtMax(unit) && skillAtMax(unit) && actionAtMax(unit)); }

std::string maxedGrowthMessage(const Kiv* unit) {
    const bool hasSkill = unit->getMaxSkillLv() > 0;
    const bool hasAction = unit->getMaxActionLv() > 0;
    return maxedGrowthMessage(levelAtMax(unit), hasSkill, hasSkill && unit->getSkillLv() >= unit->getMaxSkillLv(), hasAction,
                              hasAction && unit->actionLv >= unit->getMaxActionLv());
}

// With the level at its maximum, a skill still growing and no action, the note reads "レベルが最大です。",
// then on a new line "スキルレベルのみ上昇します。".
std::string maxedGrowthMessage(bool isMaxLv, bool hasSkill, bool isMaxSkill, bool hasAction, bool isMaxAction) {
    std::vector<const char*> maxed;
    std::vector<const char*> growing;
    (isMaxLv ? maxed : growing).push_back("レベル");
    if (hasSkill) (isMaxSkill ? maxed : growing).push_back("スキルレベル");
    if (hasAction) (isMaxAction ? maxed : growing).push_back("アクションレベル");
    if (maxed.empty()) return "";
    const std::string rest = growing.empty() ? "これ以上強化合成できません。" : joined(growing) + "のみ上昇します。";
    return joined(maxed) + "が最大です。\n" + rest;
}

std::unordered_set<int> powerUpMaterialDisables(const Player& player, int baseIndex) {
    std::unordered_set<int> disabled;
    for (int deck = 0; deck < Player::kDeckCount; ++deck) {
        for (int position : player.getDeckAtIndex(deck)) disabled.insert(position);
    }
    // Added before the range check, so the result holds baseIndex even when it points outside the
    // box.
    disabled.insert(baseIndex);
    const std::vector<Kiv*> units = player.getKivs();
    if (baseIndex < 0 || baseIndex >= static_cast<int>(units.size())) return disabled;
    const Kiv* base = units[static_cast<std::size_t>(baseIndex)];
    // Below its maximum level the base gains from any unit's experience, so only deck members and
    // the base itself stay disabled.
    if (!levelAtMax(base)) return disabled;
    for (int position = 0; position < static_cast<int>(units.size()); ++position) {
        if (!units[static_cast<std::size_t>(position)]->isValidMaterialForBase(base)) disabled.insert(position);
    }
    return disabled;
}

}  // namespace kiv
