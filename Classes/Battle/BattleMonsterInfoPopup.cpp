/*
 * Shows one battle unit's details in a popup that fades in and out. The constructor ties layout
 * names to fields, and onNodeLoaded leaves the popup transparent once they are filled. After that
 * setKiv drives everything: it keeps a reference to the unit, starts the fade and has showUnit
 * rewrite the labels, roulette cells and icon. The same nodes serve successive units, so each
 * branch has to reset whatever the previous unit left behind.
 */
#include "Classes/Battle/BattleMonsterInfoPopup.h"

#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleSkillBadge.h"
#include "Classes/Battle/BattleSquareIcon.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/UnitMenu/MonsterInfoRouletteCell.h"
#include "engine/actions/FadeTo.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kYellow{255, 255, 0};

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void setVisibleIfAny(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

// The revised value, white when the buildings leave it as the unit's own and yellow otherwise.
void showValue(engine::Label* label, int revised, int own) {
    if (label == nullptr) return;
    label->setString(std::to_string(revised));
    // Any difference counts, so an own value of 500 turns yellow at 450 as well as at 550. White
    // is set explicitly because the label may still be yellow from the unit before.
    label->setColor(revised == own ? kWhite : kYellow);
}

}  // namespace

BattleMonsterInfoPopup* BattleMonsterInfoPopup::create() { return engine::create<BattleMonsterInfoPopup>(); }

BattleMonsterInfoPopup::BattleMonsterInfoPopup() {
    members.add("window", window)
        .add("faceIcon", faceIcon)
        .add("nameLabel", nameLabel)
        .add("unitLv", unitLv)
        .add("skillLv", skillLv)
        .add("skillLabel", skillLabel)
        .add("skillDescriptionLabel", skillDescriptionLabel)
        .add("spLabel", spLabel)
        .add("combinationSkillLabel", combinationSkillLabel)
        .add("combinationSkillContentLabel", combinationSkillContentLabel)
        .add("hpLabel", hpLabel)
        .add("atkLabel", atkLabel)
        .add("intLabel", intLabel)
        .add("unitLvMax", unitLvMax)
        .add("skillLvMax", skillLvMax);
    for (std::size_t cell = 0; cell < roulette.size(); ++cell) {
        // Layout names count from 1 and the array from 0, so "roulette1" belongs to cell 0.
        members.add("roulette" + std::to_string(cell + 1), roulette[cell]);
    }
}

BattleMonsterInfoPopup::~BattleMonsterInfoPopup() {
    // Gives back the reference that setKiv took on the last unit shown.
    if (unit != nullptr) unit->release();
}

bool BattleMonsterInfoPopup::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members.assign(memberName, node);
}

void BattleMonsterInfoPopup::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Cascading passes the popup's opacity on to its children; without it, the fade would leave
    // the labels and icons fully visible.
    setCascadeOpacityEnabled(true);
    setOpacity(0);
}

void BattleMonsterInfoPopup::fadeTo(std::uint8_t opacity) {
    // A fade still running would keep changing the opacity against the new one. The new fade
    // starts from whatever opacity has been reached.
    stopAllActions();
    runAction(engine::FadeTo::create(kFadeSeconds, opacity));
}

void BattleMonsterInfoPopup::setKiv(BattleKiv* shown) {
    // Only the pointer is compared, so passing the same unit again does not redraw values that
    // have changed since. Passing null at the start also ends here, with the popup still
    // transparent.
    if (shown == unit) {
        QVLogger::log(QVLogger::Debug, "%s:%d same unit. nothing to do.", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    // The new unit is retained before the old one is released, so it stays alive even if the old
    // one held its last other reference.
    if (shown != nullptr) shown->retain();
    if (unit != nullptr) unit->release();
    unit = shown;
    // This applies to null as well: the node has to stay visible for its fade-out to be seen, and
    // hiding is done by opacity alone.
    setVisible(true);
    if (shown == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d null unit specified. hide.", __PRETTY_FUNCTION__, __LINE__);
        // The flag changes as soon as the fade begins, so it can be false while the popup is still
        // partly visible.
        appeared = false;
        fadeTo(0);
        return;
    }
    appeared = true;
    fadeTo(kShownOpacity);
    showUnit(*shown);
}

void BattleMonsterInfoPopup::showUnit(BattleKiv& shown) {
    if (faceIcon != nullptr) {
        if (faceIcon->getLvLabel() != nullptr) faceIcon->getLvLabel()->setVisible(false);
        if (faceIcon->getSkillBadge() != nullptr) faceIcon->getSkillBadge()->setVisible(false);
    }
    // At the maximum level the unitLvMax node replaces the number: level 50 of 50 shows it, while
    // 49 of 50 shows unitLv. The comparison also covers a level above the maximum.
    const bool maxLevel = shown.lv >= shown.getMaxLv();
    setText(unitLv, shown.getLvStringWithOutLv());
    setVisibleIfAny(unitLv, !maxLevel);
    setVisibleIfAny(unitLvMax, maxLevel);
    setText(nameLabel, shown.getName());
    showParameters(shown);
    for (std::size_t cell = 0; cell < roulette.size(); ++cell) {
        // Cell 0 takes action 0, and so on, so the order of the cells follows the unit's action
        // numbers.
        if (roulette[cell] != nullptr) roulette[cell]->setAction(shown.getAction(static_cast<int>(cell)), true);
    }
    showSkill(shown);
    setText(combinationSkillLabel, shown.getCombinationSkill().name);
    setText(combinationSkillContentLabel, shown.getCombinationSkill().description);
    if (faceIcon != nullptr) faceIcon->setKiv(&shown);
}

void BattleMonsterInfoPopup::showParameters(const BattleKiv& shown) {
    // The building table is fetched once per display, so all three values are revised from the
    // same data.
    const Building::Table buildings = DataManager::sharedDataManager()->getPlayer()->team->getBuildingMap();
    showValue(hpLabel, shown.getRevisedHP(buildings), shown.hp);
    showValue(atkLabel, shown.getRevisedAttackValue(buildings), shown.attack);
    showValue(intLabel, shown.getRevisedIntelligence(buildings), shown.intelligence);
}

void BattleMonsterInfoPopup::showSkill(const BattleKiv& shown) {
    // A cooldown of zero or less is treated as having no skill. This branch writes every skill
    // field, including hiding skillLvMax, so nothing from the previous unit's skill remains.
    if (shown.getSkill().cooldown <= 0) {
        setVisibleIfAny(skillLvMax, false);
        setVisibleIfAny(skillLv, true);
        setText(skillLv, "-");
        setText(skillLabel, "なし");
        setText(skillDescriptionLabel, "");
        setText(spLabel, "-");
        return;
    }
    const bool maxSkill = shown.isMaxSkillLv();
    setText(skillLv, shown.getSkillStringWithOutLv());
    setVisibleIfAny(skillLv, !maxSkill);
    setVisibleIfAny(skillLvMax, maxSkill);
    setText(skillLabel, shown.getSkill().name);
    setText(skillDescriptionLabel, shown.getSkill().description);
    // The number shown comes from getMaxCooldown(), not from the skill's cooldown field tested
    // above.
    setText(spLabel, std::to_string(shown.getMaxCooldown()));
}
