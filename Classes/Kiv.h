#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Building.h"
#include "Classes/KivMasterData.h"
#include "engine/base/Ref.h"
#include "engine/base/ValuePool.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace kiv {

// A unit a player owns: its kind's master record, level and experience, skill level, action level
// and nature, with everything computed from them. Made once by level or by experience and not
// changed afterwards. The record is the kind's immutable one, shared with every unit made from
// it: the unit keeps the record it was made with whatever the master tables do afterwards, and
// what the getters return by reference stays valid as long as the unit lives. Main thread only.
class Kiv : public engine::Ref {
    ENGINE_ALLOCATED_FROM_VALUE_POOL

public:
    // Takes the kind's record from the master table (the default record for an unknown id).
    Kiv(int masterId, int natureId);
    ~Kiv() override = default;

    // Autoreleased units.
    static Kiv* createWithExp(int masterId, int exp, int skillLv, int actionXp, int natureId);
    // The experience stays 0.
    static Kiv* createWithLv(int masterId, int lv, int skillLv, int actionXp, int natureId);

    bool initWithExp(int exp, int skillLv, int actionXp);
    bool initWithLv(int lv, int skillLv, int actionXp);
    // The autoreleased unit of the evolved kind at experience 0, or null for a last form.
    Kiv* createEvolvedKiv() const;

    int getId() const { return masterData->id; }
    int getRarity() const { return masterData->rarity; }
    const SharedText& getName() const { return masterData->name; }
    int getCost() const { return masterData->cost; }
    Element getElement() const { return masterData->element; }
    Type getType() const { return masterData->type; }
    int getMaxLv() const { return masterData->maxLv; }
    bool isMaxLv() const { return lv >= masterData->maxLv; }
    MonsterSize getSize() const { return masterData->size; }
    // 0 for a kind without action levels.
    int getMaxActionLv() const { return masterData->maxActionLv; }
    int getSkillLvUp() const { return masterData->skillLvUp; }
    int getSkillLvUpDependOnElement() const { return masterData->skillLvUpDependOnElement; }
    const Skill& getSkill() const { return masterData->skill; }
    const LeaderSkill& getLeaderSkill() const { return masterData->leaderSkill; }
    const CombinationSkill& getCombinationSkill() const { return masterData->combinationSkill; }
    int getMaxSkillLv() const { return masterData->skill.lvMax; }
    int getEvolve() const { return masterData->evolve; }
    int getEvolutionTreeId() const { return masterData->evolutionTreeId; }
    const std::array<int, KivMasterData::kEvolveMaterialSlots>& getEvolveMaterials() const {
        return masterData->evolveMaterials;
    }
    int getSkillLv() const { return skillLv; }
    int getSkillCooldown() const { return skillCooldown; }
    int getSkillCooldownTurn() const { return skillCooldown + 1; }
    bool isMaxSkillLv() const { return skillLv >= masterData->skill.lvMax; }

    // The experience at which a level begins.
    int lvToExp(int level) const;
    // 0 when the next threshold is not above this one.
    int expPercentToNextLv() const;
    void setLv(int level, int skillLevel, int actionExperience);
    // The value at a level, growing quadratically from the value at level 1 to the top value.
    int parameter(int level, int initValue, float topValue) const;

    int calcActionXpForNextLv() const;
    float calcActionXpPerNextLv() const;
    const Roulette& getCurrentRoulette() const;
    // The empty record for a cell the roulette does not have.
    const Action& getAction(int cell) const;
    // Whether some roulette cell shows another action at the second action level.
    bool hasActionUpdateByLvup(int fromActionLv, int toActionLv) const;

    int getMaxRarity() const;
    bool isSameEvolveSeries(const Kiv* other) const;

    int getPrice() const;
    int getExpAsMaterial() const;
    int getExpAsMaterialOfBase(const Kiv* base) const;
    int getActionExpAsMaterialOfBase(const Kiv* base) const;
    bool isValidMaterialForBase(const Kiv* base) const;
    // Called on the base unit.
    int calcPowerupPrice(const std::vector<Kiv*>& materials) const;

    int getPower() const;
    int getRevisedHP(Building::Table buildings) const;
    int getRevisedAttackValue(Building::Table buildings) const;
    int getRevisedIntelligence(Building::Table buildings) const;
    int getRevisedPower(Building::Table buildings) const;

    std::string getTypeString() const;
    std::string getElementString() const;
    std::string getLvStringWithOutLv() const;
    std::string getLvString() const;
    std::string getLvStringMixed() const;
    std::string getSkillStringWithOutLv() const;
    std::string getSkillString() const;
    std::string getSkillNameOrNothing() const;
    std::string getLeaderSkillNameOrNothing() const;
    std::string getNatureName() const;

    engine::SpriteFrame* createFaceIconSpriteFrame() const;
    engine::SpriteFrame* createLargeFaceIconSpriteFrame() const;
    engine::SpriteFrame* createHomeIconSpriteFrame() const;
    engine::SpriteFrame* createSquareIconSpriteFrame() const;
    engine::SpriteFrame* createBodySpriteFrameForHome() const;
    engine::SpriteFrame* createBodySpriteFrameForBattle() const;
    engine::Sprite* createFaceIconSprite() const;
    engine::Sprite* createBodySpriteForHome() const;
    engine::Sprite* createBodySpriteForBattle() const;
    std::string getHomeImageName() const;

    int natureId = 0;
    const std::shared_ptr<const KivMasterData> masterData;
    int lv = 0;
    int exp = 0;
    int hp = 0;
    int attack = 0;
    int intelligence = 0;
    int skillLv = 0;
    int skillCooldown = 0;
    int actionLv = 0;
    int actionXp = 0;

private:
    bool hasSkillCooldown() const { return masterData->skill.cooldown > 0; }
    bool isAtMaxActionLv() const;
};

}  // namespace kiv
