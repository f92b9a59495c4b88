#pragma once

#include <string>
#include <vector>

namespace engine {
class Dictionary;
}  // namespace engine

namespace sandbox {

// The master data of the sandbox's world: every table the client's master-data loaders read,
// made up in code so that each screen has something real to show. Read-only after construction.
class MasterCatalog {
public:
    struct UnitKind {
        int id = 0;
        std::string name;
        std::string element;
        int rarity = 1;
        int evolvesTo = 0;  // 0 when it does not evolve
    };

    MasterCatalog();

    const std::vector<UnitKind>& unitKinds() const { return unitKinds_; }
    const UnitKind* findUnitKind(int id) const;
    // The deck cost of a kind, as its master record says; 0 for an unknown id.
    int unitCost(int id) const;
    // A unit's growth as the client computes it from the kind's master record: the experience at
    // which a level begins (every kind shares one growth curve), the highest level, the level
    // reached by an experience, the sale price per level and the evolution's materials.
    static int unitXpForLevel(int level);
    int maxUnitLevel(int id) const;
    int unitLevel(int id, int xp) const;
    int unitBasePrice(int id) const;
    std::vector<int> evolveMaterials(int id) const;
    // The kind's skill (0 for none) and the highest skill level.
    int skillId(int id) const;
    static int maxSkillLevel() { return kMaxSkillLevel; }
    // What a unit gives as a power-up material: experience per level, and action experience
    // beyond its own to a unit of its evolution series (the same kind or another form of its
    // species); the action experience at which an action level begins and the highest one.
    int unitBaseXp(int id) const;
    int bonusActionXp(int id) const;
    bool sameEvolutionSeries(int id, int otherId) const;
    static int actionXpForLevel(int level);
    static int maxActionLevel();
    // The unit kinds that gacha draws can give: friend draws the common ones, rare draws all
    // but the evolved forms.
    std::vector<int> friendGachaPool() const;
    std::vector<int> rareGachaPool() const;
    // The five gratitude gifts, which no draw gives.
    static bool isGiftUnit(int id);
    // Experience to reach each player level, from level 1.
    double xpForLevel(int level) const;
    int maxPlayerLevel() const { return kMaxPlayerLevel; }

    // Adds every master table to the version check's answer.
    void addTablesTo(engine::Dictionary* answer) const;

private:
    static constexpr int kMaxPlayerLevel = 99;
    static constexpr int kMaxSkillLevel = 10;
    static constexpr int kUnitXpType = 500000;

    engine::Dictionary* units() const;
    engine::Dictionary* skills() const;
    engine::Dictionary* leaderSkills() const;
    engine::Dictionary* combinationSkills() const;
    engine::Dictionary* actions() const;
    engine::Dictionary* actionLevels() const;
    engine::Dictionary* evolutionTrees() const;
    engine::Dictionary* effects() const;
    engine::Dictionary* natures() const;
    void addUserStatusTable(engine::Dictionary* answer) const;

    std::vector<UnitKind> unitKinds_;
};

}  // namespace sandbox
