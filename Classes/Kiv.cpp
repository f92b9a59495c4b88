/*
 * Computes what a unit is worth and how it is displayed from its shared master record and a few
 * numbers of its own. Both factories lead to setLv, which derives action level, stats and skill
 * cooldown; the remaining methods mostly read those results. Experience for levels and experience
 * for actions are separate scales, the first read from the kind's level curve and the second from
 * one table for all kinds. The material methods run on the unit being consumed and take the base
 * as their argument.
 */
#include "Classes/Kiv.h"

#include <algorithm>
#include <cmath>

#include "Classes/ActionLvMasterDataManager.h"
#include "Classes/EvolutionTreeMasterDataManager.h"
#include "Classes/KivImages.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/LevelCurve.h"
#include "Classes/MasterData.h"
#include "Classes/Nature.h"
#include "engine/ui/Sprite.h"

namespace kiv {

namespace {

constexpr int kUniversalSkillUpMaterialId = 313;

const KivMasterData& masterRecord(int masterId) { return *KivMasterDataManager::sharedRecordOf(masterId); }

// (int) roundf(value), with values beyond the int range saturated instead of undefined.
int roundToInt(float value) {
    const float rounded = std::roundf(value);
    if (std::isnan(rounded)) return 0;
    // The bound is 2^31 because a float cannot hold 2147483647; the largest float below the bound,
    // 2147483520, still converts exactly.
    if (rounded >= 2147483648.0f) return 2147483647;
    if (rounded < -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(rounded);
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundToInt(double value) { return static_cast<int>(std::lround(value)); }

int xpForActionLv(int level) { return ActionLvMasterDataManager::xpForLv(level); }

// A static record, so that getters returning a reference have something lasting to refer to when
// there is no match.
const Roulette& emptyRoulette() {
    static const Roulette empty;
    return empty;
}

const Action& emptyAction() {
    static const Action empty;
    return empty;
}

}  // namespace

Kiv::Kiv(int masterId, int natureIdentifier)
    : natureId(natureIdentifier), masterData(KivMasterDataManager::sharedRecordOf(masterId)) {}

Kiv* Kiv::createWithExp(int masterId, int experience, int skillLevel, int actionExperience, int natureIdentifier) {
    Kiv* kiv = new Kiv(masterId, natureIdentifier);
    kiv->initWithExp(experience, skillLevel, actionExperience);
    kiv->autorelease();
    return kiv;
}

Kiv* Kiv::createWithLv(int masterId, int level, int skillLevel, int actionExperience, int natureIdentifier) {
    Kiv* kiv = new Kiv(masterId, natureIdentifier);
    kiv->initWithLv(level, skillLevel, actionExperience);
    kiv->autorelease();
    return kiv;
}

bool Kiv::initWithExp(int experience, int skillLevel, int actionExperience) {
    exp = experience;
    // Kinds with an xpType below 1 are not looked up in a curve and stay at level 1 whatever their
    // experience.
    const int level = masterData->xpType >= 1 ? LevelCurve::of(masterData->xpType).levelOf(exp, masterData->maxLv) : 1;
    setLv(level, skillLevel, actionExperience);
    return true;
}

bool Kiv::initWithLv(int level, int skillLevel, int actionExperience) {
    setLv(level, skillLevel, actionExperience);
    return true;
}

Kiv* Kiv::createEvolvedKiv() const {
    if (masterData->evolve == 0) return nullptr;
    const KivMasterData& evolved = masterRecord(masterData->evolve);
    int newSkillLv = 0;
    // An evolved kind without a skill cooldown gets skill level 0.
    if (evolved.skill.cooldown > 0) {
        // The same skill keeps its level, a different one starts at half. Level 7 becomes 3, while
        // level 1 halves to 0 and is lifted to 1 by the clamp below, which also caps the result at
        // the new skill's maximum.
        newSkillLv = evolved.skill.id == masterData->skill.id ? skillLv : skillLv / 2;
        newSkillLv = std::max(std::min(newSkillLv, evolved.skill.lvMax), 1);
    }
    return createWithExp(masterData->evolve, 0, newSkillLv, actionXp, natureId);
}

int Kiv::lvToExp(int level) const { return LevelCurve::of(masterData->xpType).at(level); }

int Kiv::expPercentToNextLv() const {
    const double begin = lvToExp(lv);
    // With thresholds 100 and 300, experience 150 is 50 into a span of 200 and gives 25.
    // Subtracting as doubles keeps the difference out of int arithmetic.
    const double span = static_cast<double>(lvToExp(lv + 1)) - begin;
    if (span <= 0) return 0;
    return roundToInt((exp - begin) * 100.0 / span);
}

// Recomputes the derived fields together but leaves exp alone, so a caller starting from
// experience has to set exp itself, as initWithExp does.
void Kiv::setLv(int level, int skillLevel, int actionExperience) {
    lv = level;
    actionXp = actionExperience;
    // The table knows nothing of the kind, so its level is capped here; a kind whose maximum is 0
    // ends at 0 or below.
    actionLv = std::min(ActionLvMasterDataManager::lvFromXp(actionXp), masterData->maxActionLv);
    // The nature ratios scale only the top values. At level 1, units of a kind with more than one
    // level have the same stats whatever their nature.
    const Nature::Ratios ratios = Nature::getRatios(natureId, masterData->rarity);
    hp = parameter(lv, masterData->initHp, ratios.hp * static_cast<float>(masterData->maxHp));
    attack = parameter(lv, masterData->initAtk, ratios.attack * static_cast<float>(masterData->maxAtk));
    intelligence = parameter(lv, masterData->initInt, ratios.intelligence * static_cast<float>(masterData->maxInt));
    // For a kind without a cooldown the passed skill level is ignored and both fields keep their
    // values.
    if (hasSkillCooldown()) {
        skillLv = skillLevel;
        // Each skill level takes one off the cooldown, down to 1: cooldown 8 at level 3 gives 5,
        // cooldown 5 at level 5 gives 1.
        skillCooldown = std::max(masterData->skill.cooldown - skillLv, 1);
    }
}

// From 100 at level 1 to 500 at level 99, level 50 has t = 49 / 98 = 0.5 and a factor of 0.25,
// which gives 200. The level is not clamped, so one above maxLv goes past the top value.
int Kiv::parameter(int level, int initValue, float topValue) const {
    double factor = 1.0;
    // A kind with a single level would divide by zero here; its factor stays 1 and it gets the top
    // value.
    if (masterData->maxLv != 1) {
        const double t = (level - 1.0) / (masterData->maxLv - 1.0);
        factor = t * t;
    }
    const float growth = topValue - static_cast<float>(initValue);
    return roundToInt(initValue + growth * factor);
}

// Without the first test, a kind whose maximum is 0 would count as maxed at action level 0.
bool Kiv::isAtMaxActionLv() const { return masterData->maxActionLv > 0 && actionLv >= masterData->maxActionLv; }

int Kiv::calcActionXpForNextLv() const {
    if (isAtMaxActionLv()) return 0;
    return xpForActionLv(actionLv + 1) - actionXp;
}

// The share of the current action level already gained: with thresholds 100 and 300, 150 gives
// 0.25. A maxed unit returns 1 before any level past its cap is looked up.
float Kiv::calcActionXpPerNextLv() const {
    if (isAtMaxActionLv()) return 1.0f;
    const float gained = static_cast<float>(actionXp - xpForActionLv(actionLv));
    const float span = static_cast<float>(xpForActionLv(actionLv + 1) - xpForActionLv(actionLv));
    return gained / span;
}

// Action levels count from 1 and the list from 0. With three roulettes, levels 0 and 1 give the
// first, level 3 the third, and level 4 the empty record.
const Roulette& Kiv::getCurrentRoulette() const {
    const int index = std::min(actionLv, masterData->maxActionLv);
    const RecordList<Roulette>& roulettes = masterData->roulettes;
    if (roulettes.empty()) return emptyRoulette();
    if (index < 1) return roulettes.front();
    if (static_cast<std::size_t>(index - 1) >= roulettes.size()) return emptyRoulette();
    return roulettes[index - 1];
}

const Action& Kiv::getAction(int cell) const {
    const RecordList<Action>& actions = getCurrentRoulette().actions;
    if (cell < 0 || static_cast<std::size_t>(cell) >= actions.size()) return emptyAction();
    return actions[cell];
}

// Builds two temporary units that differ only in action experience, each set to the threshold of
// its level, and compares their current roulettes cell by cell. A cell counts only when both rank
// and name differ. The number of cells comes from the first unit; where the second has fewer,
// getAction supplies the empty record.
bool Kiv::hasActionUpdateByLvup(int fromActionLv, int toActionLv) const {
    if (fromActionLv == toActionLv) return false;
    Kiv* before = createWithExp(getId(), exp, skillLv, xpForActionLv(fromActionLv), natureId);
    Kiv* after = createWithExp(getId(), exp, skillLv, xpForActionLv(toActionLv), natureId);
    const std::size_t cells = before->getCurrentRoulette().actions.size();
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const Action& was = before->getAction(static_cast<int>(cell));
        const Action& becomes = after->getAction(static_cast<int>(cell));
        if (was.rank != becomes.rank && was.name != becomes.name) return true;
    }
    return false;
}

// Counts one rarity for each evolution rank still ahead: rarity 3 at rank 1 of a line that reaches
// rank 3 gives 5.
int Kiv::getMaxRarity() const {
    return masterData->rarity + MasterData::getEvolveMaxRank(getId()) - MasterData::getEvolveRank(getId());
}

bool Kiv::isSameEvolveSeries(const Kiv* other) const {
    if (other == nullptr) return false;
    // Tested before the tree lookup, so a kind without a tree entry still matches itself.
    if (other->getId() == getId()) return true;
    const auto tree = EvolutionTreeMasterDataManager::masters.find(masterData->evolutionTreeId);
    if (tree == EvolutionTreeMasterDataManager::masters.end()) return false;
    const std::vector<int>& ids = tree->second.kivIds;
    return std::find(ids.begin(), ids.end(), other->getId()) != ids.end();
}

int Kiv::getPrice() const { return lv * masterData->basePrice; }

int Kiv::getExpAsMaterial() const { return lv * masterData->baseXp; }

// A base of the same element raises the value by half, rounded: 101 becomes 151.5 and then 152. A
// null base simply gets no bonus.
int Kiv::getExpAsMaterialOfBase(const Kiv* base) const {
    const float bonus = base != nullptr && base->getElement() == getElement() ? 1.5f : 1.0f;
    return roundToInt(static_cast<float>(getExpAsMaterial()) * bonus);
}

int Kiv::getActionExpAsMaterialOfBase(const Kiv* base) const {
    // Also turns away a null base, which the next line would dereference.
    if (!isSameEvolveSeries(base)) return 0;
    const int stillNeeded = std::max(0, xpForActionLv(base->masterData->maxActionLv) - base->actionXp);
    // Capped at what the base still lacks: 120 gathered plus a bonus of 50 gives 100 to a base
    // that is 100 short, and 0 to one already at its top threshold.
    return std::min(actionXp + masterData->bonusActionXp, stillNeeded);
}

// A material is valid when it would help the base in at least one of two ways, action experience
// or skill level. Action experience is tried first and is enough by itself; level experience plays
// no part.
bool Kiv::isValidMaterialForBase(const Kiv* base) const {
    if (base == nullptr) return false;
    const KivMasterData& baseKind = *base->masterData;
    if (baseKind.maxActionLv > 0 && base->actionLv < baseKind.maxActionLv && getActionExpAsMaterialOfBase(base) > 0) {
        return true;
    }
    const bool baseSkillCanGrow = baseKind.skill.cooldown > 0 && base->skillLv < baseKind.skill.lvMax;
    if (!baseSkillCanGrow) return false;
    // Once the base's skill has room to grow, any one of three is enough: the same skill, a
    // skill-up unit of the base's element, or the one kind that works for every base.
    return masterData->skill.id == baseKind.skill.id ||
           (getType() == Type::skillUp && getElement() == base->getElement()) ||
           getId() == kUniversalSkillUpMaterialId;
}

// Five materials on a level 20 base below its maximum cost 5 * 20 * 100 + 1000 = 11000. At the
// maximum level the rate is 25, giving 3500. The 1000 is charged whatever the number of materials.
int Kiv::calcPowerupPrice(const std::vector<Kiv*>& materials) const {
    const int pricePerLevel = lv < masterData->maxLv ? 100 : 25;
    return static_cast<int>(materials.size()) * lv * pricePerLevel + 1000;
}

int Kiv::getPower() const { return roundToInt(static_cast<float>(hp + intelligence + attack)); }

int Kiv::getRevisedHP(Building::Table buildings) const {
    return roundToInt(static_cast<float>(hp) * Building::getEffectRatio(buildings, BuildingType::hp, getElement()));
}

int Kiv::getRevisedAttackValue(Building::Table buildings) const {
    return roundToInt(static_cast<float>(attack) *
                      Building::getEffectRatio(buildings, BuildingType::attack, getElement()));
}

int Kiv::getRevisedIntelligence(Building::Table buildings) const {
    return roundToInt(static_cast<float>(intelligence) *
                      Building::getEffectRatio(buildings, BuildingType::intelligence, getElement()));
}

// Each stat is rounded on its own before the sum, so the total agrees with the three revised
// values rather than with a single rounding at the end.
int Kiv::getRevisedPower(Building::Table buildings) const {
    const int revised =
        getRevisedHP(buildings) + getRevisedIntelligence(buildings) + getRevisedAttackValue(buildings);
    return roundToInt(static_cast<float>(revised));
}

std::string Kiv::getTypeString() const {
    static const std::array<const char*, 7> kTexts = {"攻撃タイプ", "バランスタイプ", "防御タイプ", "回復タイプ",
                                                      "進化素材",   "強化素材",       "スキルアップタイプ"};
    // The enum value is the index, so the texts must stay in the order of Type; the range check
    // keeps other values from reading past the table.
    const int index = static_cast<int>(getType());
    return index >= 0 && index < 7 ? kTexts[index] : "";
}

std::string Kiv::getElementString() const {
    static const std::array<const char*, 6> kTexts = {"無属性", "火属性", "水属性", "草属性", "光属性", "闇属性"};
    // Here too the texts must follow the enum's order, this time that of Element.
    const int index = static_cast<int>(getElement());
    return index >= 0 && index < 6 ? kTexts[index] : "";
}

std::string Kiv::getLvStringWithOutLv() const { return isMaxLv() ? "MAX" : std::to_string(lv); }

std::string Kiv::getLvString() const { return "Lv." + getLvStringWithOutLv(); }

// Drops the prefix at the maximum level: level 12 gives "Lv.12" here and in getLvString, but a
// maxed unit gives "MAX" here and "Lv.MAX" there.
std::string Kiv::getLvStringMixed() const { return isMaxLv() ? "MAX" : getLvString(); }

std::string Kiv::getSkillStringWithOutLv() const {
    // A kind without a cooldown has no skill level to show, so getSkillString turns this into
    // "Lv.-".
    if (!hasSkillCooldown()) return "-";
    return skillLv < masterData->skill.lvMax ? std::to_string(skillLv) : "MAX";
}

std::string Kiv::getSkillString() const { return "Lv." + getSkillStringWithOutLv(); }

std::string Kiv::getSkillNameOrNothing() const {
    return masterData->skill.name.empty() ? "なし" : masterData->skill.name;
}

std::string Kiv::getLeaderSkillNameOrNothing() const {
    return masterData->leaderSkill.name.empty() ? "なし" : masterData->leaderSkill.name;
}

std::string Kiv::getNatureName() const { return Nature::getNatureName(natureId); }

engine::SpriteFrame* Kiv::createFaceIconSpriteFrame() const { return getIconSpriteFrame(getId()); }

engine::SpriteFrame* Kiv::createLargeFaceIconSpriteFrame() const { return getLargeIconSpriteFrame(getId()); }

engine::SpriteFrame* Kiv::createHomeIconSpriteFrame() const { return getHomeIconSpriteFrame(getId()); }

engine::SpriteFrame* Kiv::createSquareIconSpriteFrame() const { return getSquareIconSpriteFrame(getId()); }

engine::SpriteFrame* Kiv::createBodySpriteFrameForHome() const { return getSpriteFrameForHome(getId()); }

engine::SpriteFrame* Kiv::createBodySpriteFrameForBattle() const { return getSpriteFrameForBattle(getId()); }

// A missing frame comes back as a null sprite, here and in the two body sprite methods below, so
// callers must check the result.
engine::Sprite* Kiv::createFaceIconSprite() const {
    engine::SpriteFrame* frame = createFaceIconSpriteFrame();
    return frame == nullptr ? nullptr : engine::Sprite::createWithSpriteFrame(frame);
}

engine::Sprite* Kiv::createBodySpriteForHome() const {
    engine::SpriteFrame* frame = createBodySpriteFrameForHome();
    return frame == nullptr ? nullptr : engine::Sprite::createWithSpriteFrame(frame);
}

engine::Sprite* Kiv::createBodySpriteForBattle() const {
    engine::SpriteFrame* frame = createBodySpriteFrameForBattle();
    return frame == nullptr ? nullptr : engine::Sprite::createWithSpriteFrame(frame);
}

// The qualifier is needed: inside the class the bare name finds this method, which takes no
// argument, and hides the free function.
std::string Kiv::getHomeImageName() const { return kiv::getHomeImageName(getId()); }

}  // namespace kiv
