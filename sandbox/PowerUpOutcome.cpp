/*
 * Works out a power-up's price and its result from the catalog's figures, without changing the
 * units passed in. For the result, each material's contributions are worked out against the base
 * as it was before the power-up, then summed, and only the totals are held at their maximums. The
 * grade multiplies experience alone, not action experience or skill levels.
 */
#include "sandbox/PowerUpOutcome.h"

#include <algorithm>
#include <cmath>

#include "sandbox/MasterCatalog.h"

namespace sandbox {

namespace {

constexpr int kPriceBelowMaxLevel = 100;
constexpr int kPriceAtMaxLevel = 25;
constexpr int kBasePrice = 1000;
constexpr double kSameElementBonus = 1.5;

// Any grade below 2 counts as plain and any above 3 as superb.
double gradeFactor(int grade) { return grade >= 3 ? 2.0 : grade == 2 ? 1.5 : 1.0; }

}  // namespace

// Three materials on a level 20 base cost 3 x 20 x 100 + 1000 = 7000, or 2500 if 20 is its highest
// level.
int PowerUpOutcome::price(const UnitRecord& base, std::size_t materialCount) const {
    const int level = catalog_.unitLevel(base.id, base.xp);
    const int perLevel = level < catalog_.maxUnitLevel(base.id) ? kPriceBelowMaxLevel : kPriceAtMaxLevel;
    return static_cast<int>(materialCount) * level * perLevel + kBasePrice;
}

int PowerUpOutcome::experienceOf(const UnitRecord& material, const UnitRecord& base) const {
    const MasterCatalog::UnitKind* kind = catalog_.findUnitKind(material.id);
    const MasterCatalog::UnitKind* baseKind = catalog_.findUnitKind(base.id);
    // A kind missing from the catalog gets no bonus.
    const bool sameElement = kind != nullptr && baseKind != nullptr && kind->element == baseKind->element;
    const double xp = static_cast<double>(catalog_.unitLevel(material.id, material.xp)) * catalog_.unitBaseXp(material.id);
    return static_cast<int>(std::lround(sameElement ? xp * kSameElementBonus : xp));
}

int PowerUpOutcome::actionExperienceOf(const UnitRecord& material, const UnitRecord& base) const {
    if (!catalog_.sameEvolutionSeries(material.id, base.id)) return 0;
    // Limits one material only: several can together exceed what is needed, so grown limits the
    // sum again.
    const int stillNeeded = std::max(0, MasterCatalog::actionXpForLevel(MasterCatalog::maxActionLevel()) - base.actionXp);
    return std::min(material.actionXp + catalog_.bonusActionXp(material.id), stillNeeded);
}

bool PowerUpOutcome::raisesSkill(const UnitRecord& material, const UnitRecord& base) const {
    const int skill = catalog_.skillId(base.id);
    // Without the test for 0, two units lacking a skill would count as sharing one.
    return skill != 0 && catalog_.skillId(material.id) == skill;
}

UnitRecord PowerUpOutcome::grown(const UnitRecord& base, const std::vector<UnitRecord>& materials, int grade) const {
    int xp = 0;
    int actionXp = 0;
    int skillLevels = 0;
    for (const UnitRecord& material : materials) {
        xp += experienceOf(material, base);
        actionXp += actionExperienceOf(material, base);
        skillLevels += raisesSkill(material, base) ? 1 : 0;
    }
    UnitRecord grownUnit = base;
    const int maxXp = MasterCatalog::unitXpForLevel(catalog_.maxUnitLevel(base.id));
    // The outer max keeps a base already beyond the limit from losing experience. With 900 held, a
    // limit of 2500 and 1000 from materials at grade 3, 2900 is cut to 2500.
    grownUnit.xp = std::min(base.xp + static_cast<int>(std::lround(xp * gradeFactor(grade))), std::max(maxXp, base.xp));
    grownUnit.actionXp = std::min(base.actionXp + actionXp,
                                  std::max(MasterCatalog::actionXpForLevel(MasterCatalog::maxActionLevel()), base.actionXp));
    if (catalog_.skillId(base.id) != 0) {
        grownUnit.skillLv = std::min(base.skillLv + skillLevels, std::max(MasterCatalog::maxSkillLevel(), base.skillLv));
    }
    return grownUnit;
}

}  // namespace sandbox
