/*
 * Holds the game's fixed data: the constructor lays out the unit kinds, and everything else is
 * worked out from that list and the constants. The single-value methods give costs, levels, prices
 * and draw pools, and the table builders call the same methods, so the numbers sent in an answer
 * agree with those the server reckons with. The list's order matters: the species' forms come
 * first, three in a row for each species, then the two stones, then the gifts. Several methods
 * turn an index in the list into a species by dividing by three, so a kind inserted earlier would
 * shift the skills and evolution series of those after it.
 */
#include "sandbox/MasterCatalog.h"

#include <array>
#include <cmath>
#include <iterator>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "sandbox/Values.h"

namespace sandbox {

namespace {

constexpr std::array<const char*, 5> kElements = {"fire", "water", "plant", "light", "dark"};
// Runs parallel to kElements: the species at an index has the element at that index, so both must
// keep the same length and order.
constexpr std::array<const char*, 5> kSpecies = {"Ember", "Ripple", "Sprout", "Halo", "Umbra"};
constexpr std::array<const char*, 4> kSizes = {"S", "M", "L", "XL"};
// Units take the first four in turn, and the stones pick theirs by index 4 and 5, so reordering
// these changes what the stones are.
constexpr std::array<const char*, 7> kTypes = {"attack", "balance", "reduce", "heal", "evolution", "powerUp", "skillUp"};
constexpr int kActionCount = 6;
constexpr int kActionLevels = 5;
// The bases keep the kinds of skill apart: with five families the ids run 100 to 104, 200 to 204
// and 300 to 304.
constexpr int kSkillBase = 100;
constexpr int kLeaderSkillBase = 200;
constexpr int kCombinationSkillBase = 300;
constexpr int kEffectBase = 40;
constexpr int kNatureCount = 5;
// Three forms per species (the second and third are evolutions), then the two material kinds.
constexpr int kFormsPerSpecies = 3;
// The species' forms use ids 1 to 15, so new species have room up to here before the ids would
// collide.
constexpr int kPowerUpMaterialId = 90;
constexpr int kEvolutionMaterialId = 91;
// The gratitude gifts, of a rarity above every draw's.
constexpr int kFirstGiftId = 288;
constexpr int kGiftRarity = 7;
constexpr const char* kGiftNames[] = {"Thanks Bouquet", "Thanks Cake", "Thanks Lantern", "Thanks Crown", "Thanks Star"};

// Ids start at 1, which leaves 0 free to mean "evolves to nothing". Species 1 in form 2 is 1 * 3 +
// 2 + 1 = 6.
int unitId(int species, int form) { return species * kFormsPerSpecies + form + 1; }

std::string key(int id) { return std::to_string(id); }

bool isMaterial(int id) { return id == kPowerUpMaterialId || id == kEvolutionMaterialId; }

}  // namespace

// The order of the pushes is the order the index arithmetic relies on: fifteen forms at indexes 0
// to 14, the stones at 15 and 16, the gifts from 17.
MasterCatalog::MasterCatalog() {
    for (int species = 0; species < static_cast<int>(kSpecies.size()); ++species) {
        for (int form = 0; form < kFormsPerSpecies; ++form) {
            UnitKind kind;
            kind.id = unitId(species, form);
            kind.name = std::string(kSpecies[species]) + (form == 0 ? "" : form == 1 ? " II" : " III");
            kind.element = kElements[species];
            // The three forms have rarities 2, 4 and 6. The draw pools select by rarity, so a
            // change here also changes what can be drawn.
            kind.rarity = 2 + form * 2;
            // Each form points to the next one's id, and the third holds 0 as the end of its line.
            kind.evolvesTo = form + 1 < kFormsPerSpecies ? unitId(species, form + 1) : 0;
            unitKinds_.push_back(kind);
        }
    }
    // The stones have rarities 1 and 3 and no evolution. Rarity 1 keeps the Growth Stone out of
    // the rare pool, while rarity 3 lets the Change Stone into it.
    unitKinds_.push_back({kPowerUpMaterialId, "Growth Stone", "light", 1, 0});
    unitKinds_.push_back({kEvolutionMaterialId, "Change Stone", "dark", 3, 0});
    for (int gift = 0; gift < static_cast<int>(std::size(kGiftNames)); ++gift) {
        // The element wraps round the element list, so more names than elements would still index
        // within it.
        unitKinds_.push_back({kFirstGiftId + gift, kGiftNames[gift], kElements[static_cast<std::size_t>(gift) % kElements.size()], kGiftRarity, 0});
    }
}

// Goes by the id range alone, 288 to 292 with five names, and grows with the name list.
bool MasterCatalog::isGiftUnit(int id) {
    return id >= kFirstGiftId && id < kFirstGiftId + static_cast<int>(std::size(kGiftNames));
}

// Returns a pointer into unitKinds_ itself, not a copy: callers subtract the start of the list
// from it to get the kind's index. It is valid only while the list is not changed. An unknown id
// gives null.
const MasterCatalog::UnitKind* MasterCatalog::findUnitKind(int id) const {
    for (const UnitKind& kind : unitKinds_) {
        if (kind.id == id) return &kind;
    }
    return nullptr;
}

// A rarity 4 unit costs 2 + 4 * 2 = 10; an unknown id costs 0.
int MasterCatalog::unitCost(int id) const {
    const UnitKind* kind = findUnitKind(id);
    return kind != nullptr ? 2 + kind->rarity * 2 : 0;
}

int MasterCatalog::unitXpForLevel(int level) {
    // The client's growth curve: the xp type / 100000 as a float, times ((level - 1) x 50/49)^3 / 10.
    const double curveTop = static_cast<float>(kUnitXpType / 100000.0);
    // The 50/49 stretches 49 level steps to 50, so level 50 needs 50^3 / 10 = 12500 times the
    // curve's factor. Level 1 gives zero steps and so needs no xp.
    const double steps = (static_cast<double>(level) - 1.0) * 50.0 / 49.0;
    return static_cast<int>(std::lround(curveTop * std::pow(steps, 3.0) / 10.0));
}

// Species' forms reach 40, 60 and 80 with their rarities of 2, 4 and 6, and gifts reach 90. Stones
// and unknown ids stay at 1, which also makes unitLevel answer 1 for them.
int MasterCatalog::maxUnitLevel(int id) const {
    const UnitKind* kind = findUnitKind(id);
    if (kind == nullptr) return 1;
    return isMaterial(id) ? 1 : 20 + kind->rarity * 10;
}

// The thresholds do not fall as the level rises, so the last one reached is the unit's level. Xp
// beyond the last threshold stays at the maximum level, and negative xp gives 1.
int MasterCatalog::unitLevel(int id, int xp) const {
    int level = 1;
    for (int candidate = 1; candidate <= maxUnitLevel(id); ++candidate) {
        if (xp >= unitXpForLevel(candidate)) level = candidate;
    }
    return level;
}

int MasterCatalog::unitBasePrice(int id) const {
    const UnitKind* kind = findUnitKind(id);
    return kind != nullptr ? 100 * kind->rarity : 0;
}

// Every evolution takes two Change Stones, whichever form it starts from. The list is empty for a
// kind that cannot evolve and for an unknown id.
std::vector<int> MasterCatalog::evolveMaterials(int id) const {
    const UnitKind* kind = findUnitKind(id);
    if (kind == nullptr || kind->evolvesTo == 0) return {};
    return {kEvolutionMaterialId, kEvolutionMaterialId};
}

int MasterCatalog::skillId(int id) const {
    const UnitKind* kind = findUnitKind(id);
    if (kind == nullptr || isMaterial(id)) return 0;
    // The distance from the start of the list is the kind's index. Ids 4 to 6 lie at 3 to 5, and
    // dividing by three gives family 1, so all three forms share skill 101. The modulo keeps kinds
    // past the species within the five skills that exist.
    const int index = static_cast<int>(kind - unitKinds_.data());
    return kSkillBase + index / kFormsPerSpecies % static_cast<int>(kSpecies.size());
}

// Either stone is worth 500, against 100, 200 and 300 for a species' three forms.
int MasterCatalog::unitBaseXp(int id) const {
    const UnitKind* kind = findUnitKind(id);
    if (kind == nullptr) return 0;
    return isMaterial(id) ? 500 : 50 * kind->rarity;
}

// The id is not looked up, so an unknown one counts as an ordinary unit and gives 10.
int MasterCatalog::bonusActionXp(int id) const { return isMaterial(id) ? 100 : 10; }

// An id matches itself before any lookup, even a stone or an unknown id. Otherwise two forms match
// when their indexes fall in the same group of three: ids 4 and 6 (indexes 3 and 5) do, ids 3 and
// 4 (indexes 2 and 3) do not.
bool MasterCatalog::sameEvolutionSeries(int id, int otherId) const {
    if (id == otherId) return true;
    const UnitKind* kind = findUnitKind(id);
    const UnitKind* other = findUnitKind(otherId);
    if (kind == nullptr || other == nullptr || isMaterial(id) || isMaterial(otherId)) return false;
    return (kind - unitKinds_.data()) / kFormsPerSpecies == (other - unitKinds_.data()) / kFormsPerSpecies;
}

// Levels 1 to 5 need 0, 100, 300, 600 and 1000. The division is exact because one of two
// neighbouring numbers is even.
int MasterCatalog::actionXpForLevel(int level) { return 100 * (level - 1) * level / 2; }

int MasterCatalog::maxActionLevel() { return kActionLevels; }

// Yields the five first forms and the Growth Stone, each once.
std::vector<int> MasterCatalog::friendGachaPool() const {
    std::vector<int> pool;
    for (const UnitKind& kind : unitKinds_) {
        if (kind.rarity <= 2 || kind.id == kPowerUpMaterialId) pool.push_back(kind.id);
    }
    return pool;
}

// The bounds admit all fifteen species' forms and the Change Stone; the Growth Stone falls below
// them and the gifts above.
std::vector<int> MasterCatalog::rareGachaPool() const {
    std::vector<int> pool;
    for (const UnitKind& kind : unitKinds_) {
        if (kind.rarity >= 2 && kind.rarity <= 6) pool.push_back(kind.id);
    }
    return pool;
}

// Level 2 needs 20 and level 3 needs 60. Starting the product with 10.0 makes it a double
// throughout, so high levels cannot overflow an int.
double MasterCatalog::xpForLevel(int level) const {
    if (level <= 1) return 0;
    return 10.0 * (level - 1) * level;
}

// The tables refer to one another by id: a unit names its skills and evolution tree, and its
// roulettes name actions. They belong in the same answer, so that each reference finds its row.
void MasterCatalog::addTablesTo(engine::Dictionary* answer) const {
    answer->set(leaderSkills(), "leader_skills");
    answer->set(skills(), "skills");
    answer->set(evolutionTrees(), "evolution_tree");
    answer->set(actions(), "actions");
    answer->set(actionLevels(), "action_xp_table");
    answer->set(combinationSkills(), "combination_skills");
    answer->set(effects(), "effects");
    addUserStatusTable(answer);
    answer->set(units(), "kivs");
    answer->set(natures(), "kiv_characters");
}

// Rows are keyed by "k" and the id, such as "k90", unlike the other tables here, which use the
// bare number.
engine::Dictionary* MasterCatalog::units() const {
    engine::Dictionary* table = Values::dictionary();
    // Counts along with the loop to give each kind's place in the list, the same index skillId
    // gets by pointer arithmetic. It has to advance for every kind, stones included.
    int index = 0;
    for (const UnitKind& kind : unitKinds_) {
        const int species = index / kFormsPerSpecies;
        const bool material = kind.id == kPowerUpMaterialId || kind.id == kEvolutionMaterialId;
        engine::Array* roulettes = Values::array();
        for (int lv = 1; lv <= kActionLevels; ++lv) {
            std::vector<int> roulette;
            // Each roulette holds the actions 1 to 6 once, turned one further for each level and
            // species: the first species has 2, 3, 4, 5, 6, 1 at level 1 and 3, 4, 5, 6, 1, 2 at
            // level 2.
            for (int slot = 0; slot < kActionCount; ++slot) roulette.push_back((slot + lv + species) % kActionCount + 1);
            roulettes->add(Values::fill(Values::dictionary(),
                                        {{"lv", Values::number(lv)}, {"roulette", Values::numbers(roulette)}}));
        }
        // Wrapping keeps the skill ids below within the tables' five families for kinds listed
        // after the species.
        const int family = species % static_cast<int>(kSpecies.size());
        const char* type = material ? (kind.id == kPowerUpMaterialId ? kTypes[5] : kTypes[4]) : kTypes[index % 4];
        // Sizes follow rarity in pairs: 1 and 2 are S, 3 and 4 M, 5 and 6 L, and 7 is XL. For
        // stones, 0 in the skill and tree fields stands for none.
        table->set(Values::fill(Values::dictionary(),
                                {{"id", Values::number(kind.id)},
                                 {"name", Values::text(kind.name)},
                                 {"cost", Values::number(unitCost(kind.id))},
                                 {"rarity", Values::number(kind.rarity)},
                                 {"size", Values::text(kSizes[(kind.rarity - 1) / 2 % kSizes.size()])},
                                 {"type", Values::text(type)},
                                 {"element", Values::text(kind.element)},
                                 {"max_lv", Values::number(maxUnitLevel(kind.id))},
                                 {"xp_type", Values::number(kUnitXpType)},
                                 {"base_xp", Values::number(unitBaseXp(kind.id))},
                                 {"base_price", Values::number(unitBasePrice(kind.id))},
                                 {"init_hp", Values::number(300 + 60 * kind.rarity)},
                                 {"max_hp", Values::number(1200 + 240 * kind.rarity)},
                                 {"init_atk", Values::number(120 + 30 * kind.rarity)},
                                 {"max_atk", Values::number(600 + 120 * kind.rarity)},
                                 {"init_int", Values::number(80 + 20 * kind.rarity)},
                                 {"max_int", Values::number(400 + 80 * kind.rarity)},
                                 {"skill_lv_up", Values::number(10)},
                                 {"skill_lv_up_depend_on_element", Values::number(20)},
                                 {"max_action_lv", Values::number(kActionLevels)},
                                 {"bonus_action_xp", Values::number(bonusActionXp(kind.id))},
                                 {"skill_id", Values::number(skillId(kind.id))},
                                 {"leader_skill_id", Values::number(material ? 0 : kLeaderSkillBase + family)},
                                 {"combination_skill_id", Values::number(material ? 0 : kCombinationSkillBase + family)},
                                 {"evolve", Values::number(kind.evolvesTo)},
                                 {"evolution_tree_id", Values::number(material ? 0 : family + 1)},
                                 {"evolve_materials", Values::numbers(evolveMaterials(kind.id))},
                                 {"roulettes", roulettes}}),
                   "k" + key(kind.id));
        ++index;
    }
    return table;
}

// Covers the same five ids that skillId can return, so the two must change together. Cooldowns run
// from 4 to 8 along the families.
engine::Dictionary* MasterCatalog::skills() const {
    engine::Dictionary* table = Values::dictionary();
    for (int family = 0; family < static_cast<int>(kSpecies.size()); ++family) {
        const int id = kSkillBase + family;
        table->set(Values::fill(Values::dictionary(),
                                {{"id", Values::number(id)},
                                 {"name", Values::text(std::string(kSpecies[family]) + " Burst")},
                                 {"description", Values::text("Deals heavy damage to one enemy.")},
                                 {"icon", Values::number(family + 1)},
                                 {"cooldown", Values::number(4 + family)},
                                 {"lv_max", Values::number(kMaxSkillLevel)},
                                 {"subicon", Values::number(family % 3)},
                                 {"rank", Values::number(1 + family % 4)}}),
                   key(id));
    }
    return table;
}

engine::Dictionary* MasterCatalog::leaderSkills() const {
    engine::Dictionary* table = Values::dictionary();
    for (int family = 0; family < static_cast<int>(kSpecies.size()); ++family) {
        // The ids 200 to 204 have to match the leader_skill_id that units() gives each family.
        const int id = kLeaderSkillBase + family;
        table->set(Values::fill(Values::dictionary(),
                                {{"id", Values::number(id)},
                                 {"name", Values::text(std::string(kElements[family]) + " banner")},
                                 {"description", Values::text(std::string("Raises the attack of ") + kElements[family] +
                                                              " units by 20%.")}}),
                   key(id));
    }
    return table;
}

engine::Dictionary* MasterCatalog::combinationSkills() const {
    engine::Dictionary* table = Values::dictionary();
    for (int family = 0; family < static_cast<int>(kSpecies.size()); ++family) {
        // Likewise the ids 300 to 304 behind combination_skill_id.
        const int id = kCombinationSkillBase + family;
        table->set(Values::fill(Values::dictionary(),
                                {{"id", Values::number(id)},
                                 {"name", Values::text(std::string(kSpecies[family]) + " Chorus")},
                                 {"description", Values::text("Strikes together with a fellow.")},
                                 {"icon", Values::number(family + 1)},
                                 {"subicon", Values::number(family % 2)},
                                 {"rank", Values::number(1 + family % 3)}}),
                   key(id));
    }
    return table;
}

engine::Dictionary* MasterCatalog::actions() const {
    static constexpr std::array<const char*, kActionCount> kNames = {"slash", "guard", "charge", "heal", "shout", "rest"};
    engine::Dictionary* table = Values::dictionary();
    // Action ids count from 1, as the roulettes name them, hence the id - 1 into the names. The
    // array takes its length from kActionCount, so raising that without adding names would leave
    // null entries.
    for (int id = 1; id <= kActionCount; ++id) {
        table->set(Values::fill(Values::dictionary(), {{"name", Values::text(kNames[id - 1])},
                                                       {"description", Values::text(std::string("The ") + kNames[id - 1] +
                                                                                    " action.")},
                                                       {"icon", Values::number(10 + id)},
                                                       {"subicon", Values::number(20 + id)},
                                                       {"rank", Values::number(1 + (id - 1) % 3)}}),
                   key(id));
    }
    return table;
}

// Keyed by level, from 0 xp at "1" to 1000 at "5".
engine::Dictionary* MasterCatalog::actionLevels() const {
    engine::Dictionary* table = Values::dictionary();
    for (int lv = 1; lv <= kActionLevels; ++lv) {
        table->set(Values::fill(Values::dictionary(), {{"xp", Values::number(actionXpForLevel(lv))}}), key(lv));
    }
    return table;
}

engine::Dictionary* MasterCatalog::evolutionTrees() const {
    engine::Dictionary* table = Values::dictionary();
    for (int species = 0; species < static_cast<int>(kSpecies.size()); ++species) {
        std::vector<int> forms;
        for (int form = 0; form < kFormsPerSpecies; ++form) forms.push_back(unitId(species, form));
        // The key is the species' index plus one, the evolution_tree_id its units carry: tree 2
        // lists 4, 5 and 6, in evolving order.
        table->set(Values::numbers(forms), key(species + 1));
    }
    return table;
}

engine::Dictionary* MasterCatalog::effects() const {
    engine::Dictionary* table = Values::dictionary();
    for (int i = 0; i < static_cast<int>(kElements.size()); ++i) {
        const int id = kEffectBase + i;
        // Only the first element's effect, id 40, is full screen; otherwise the rows differ just
        // in id, sound and name.
        table->set(Values::fill(Values::dictionary(), {{"id", Values::number(id)},
                                                       {"is_full_screen", Values::number(i == 0 ? 1 : 0)},
                                                       {"damage_pop_at", Values::number(0.5)},
                                                       {"length", Values::number(1.5)},
                                                       {"y_s", Values::number(10)},
                                                       {"y_m", Values::number(20)},
                                                       {"y_l", Values::number(30)},
                                                       {"particle_start_at", Values::number(0.1)},
                                                       {"particle_y", Values::number(0)},
                                                       {"se", Values::text(std::string("se_") + kElements[i] + ".mp3")},
                                                       {"se_at", Values::number(0.25)},
                                                       {"name", Values::text(std::string(kElements[i]) + "_burst")}}),
                   key(id));
    }
    return table;
}

engine::Dictionary* MasterCatalog::natures() const {
    static constexpr std::array<const char*, kNatureCount> kNames = {"calm", "brave", "clever", "sturdy", "swift"};
    static constexpr std::array<const char*, 3> kGrades = {"A", "B", "C"};
    static constexpr std::array<const char*, 4> kTiers = {"normal", "rare", "s_rare", "ss_rare"};
    engine::Dictionary* table = Values::dictionary();
    for (int id = 1; id <= kNatureCount; ++id) {
        // The three offsets give each nature every grade once: nature 1 has B for hp, C for atk
        // and A for int. With three grades the pattern repeats, so nature 4 has the same grades as
        // nature 1.
        engine::Dictionary* nature = Values::fill(
            Values::dictionary(),
            {{"id", Values::number(id)},
             {"name", Values::text(kNames[id - 1])},
             {"valiation", Values::fill(Values::dictionary(), {{"hp", Values::text(kGrades[id % 3])},
                                                               {"atk", Values::text(kGrades[(id + 1) % 3])},
                                                               {"int", Values::text(kGrades[(id + 2) % 3])}})}});
        for (std::size_t tier = 0; tier < kTiers.size(); ++tier) {
            // Turns the grades into factors that spread with the tier: A and C are 1.05 and 0.95
            // for normal, 1.2 and 0.8 for ss_rare, while B stays 1.
            const double step = 0.05 * static_cast<double>(tier + 1);
            nature->set(Values::fill(Values::dictionary(), {{"A", Values::number(1 + step)},
                                                            {"B", Values::number(1)},
                                                            {"C", Values::number(1 - step)}}),
                        kTiers[tier]);
        }
        table->set(nature, key(id));
    }
    return table;
}

// An array rather than a dictionary, so the order carries the level: level n is at index n - 1,
// and the first row, for level 1, holds 0 xp.
void MasterCatalog::addUserStatusTable(engine::Dictionary* answer) const {
    engine::Array* table = Values::array();
    for (int level = 1; level <= kMaxPlayerLevel; ++level) {
        table->add(Values::fill(Values::dictionary(), {{"xp", Values::number(xpForLevel(level))}}));
    }
    answer->set(table, "user_status_master");
}

}  // namespace sandbox
