/*
 * Dresses an enemy's hit-point bar for its element and size and passes status changes on to the
 * nested status icon node. The layout first binds the members through onAssignMember, then
 * onNodeLoaded checks them and fixes the drawing order. setElementAndSize has to come before the
 * percentage calls, because it creates the progress bar they work on; until then they do nothing.
 * The setters skip whatever part has no bound member.
 */
#include "Classes/Battle/BattleEnemyInfoBar.h"

#include "Classes/Battle/BattleEnemyInfoStatusEffect.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/base/Create.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr int kElementIconZOrder = 2;

// The words returned here and by sizeText go straight into the image file name, so changing one
// means renaming images.
const char* elementText(kiv::Element element) {
    switch (element) {
        case kiv::Element::water: return "Water";
        case kiv::Element::plant: return "Plant";
        case kiv::Element::light: return "Light";
        case kiv::Element::dark: return "Dark";
        default: return "Fire";
    }
}

const char* sizeText(kiv::MonsterSize size) {
    switch (size) {
        case kiv::MonsterSize::M: return "M";
        case kiv::MonsterSize::L: return "L";
        default: return "S";
    }
}

}  // namespace

BattleEnemyInfoBar* BattleEnemyInfoBar::create() { return engine::create<BattleEnemyInfoBar>(); }

std::string BattleEnemyInfoBar::barImageOf(kiv::Element element, kiv::MonsterSize size) {
    // Light and M give "Battle/images/enemyHPBar_M_Light.png".
    return std::string("Battle/images/enemyHPBar_") + sizeText(size) + "_" + elementText(element) + ".png";
}

bool BattleEnemyInfoBar::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    // A node of another class fails the cast, which leaves the member null and reports the
    // assignment as not taken. The members below follow the same rule.
    if (memberName == "hpBar") return (hpBar = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "hpBarFrame") return (hpBarFrame = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "elementIcon") return (elementIcon = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "enemyInfoStatusEffect") {
        return (enemyInfoStatusEffect = dynamic_cast<BattleEnemyInfoStatusEffect*>(node)) != nullptr;
    }
    return false;
}

void BattleEnemyInfoBar::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, hpBar, "hpBar");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, hpBarFrame, "hpBarFrame");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, elementIcon, "elementIcon");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, enemyInfoStatusEffect, "enemyInfoStatusEffect");
    // The frame goes one step behind the bar, wherever the layout put that: a bar at order 0 gets
    // its frame at -1.
    if (hpBar != nullptr && hpBarFrame != nullptr) hpBarFrame->setLocalZOrder(hpBar->getLocalZOrder() - 1);
    if (elementIcon != nullptr) elementIcon->setLocalZOrder(kElementIconZOrder);
}

void BattleEnemyInfoBar::setElementAndSize(kiv::Element element, kiv::MonsterSize size) {
    // Recorded even when the bar is unbound or no sprite frame can be made, so getBarImage tells
    // which image was asked for.
    barImage = barImageOf(element, size);
    if (hpBar != nullptr) {
        if (engine::SpriteFrame* frame = kiv::createSpriteFrame(barImage)) hpBar->setSpriteFrame(frame);
        // The sprite has its new frame by now, so the progress bar is built from, or handed, the
        // updated sprite. Later calls keep the same progress bar object.
        if (progressBar == nullptr) {
            progressBar = kiv::convertSpriteToProgressBar(hpBar);
        } else {
            progressBar->setSprite(hpBar);
        }
    }
    if (elementIcon != nullptr) {
        if (engine::SpriteFrame* frame = kiv::getElementIconSpriteFrame(element)) elementIcon->setSpriteFrame(frame);
    }
}

void BattleEnemyInfoBar::setHpPercentage(float percent) {
    if (progressBar != nullptr) progressBar->setPercentage(percent);
}

void BattleEnemyInfoBar::progressHpPercentageFromTo(float duration, float from, float to) {
    if (progressBar == nullptr) return;
    // A run still in progress is stopped first; otherwise two actions would both set the
    // percentage on each frame.
    progressBar->stopAllActions();
    progressBar->runAction(engine::ProgressFromTo::create(duration, from, to));
}

void BattleEnemyInfoBar::setStun(bool on) {
    // Stun comes without a number of turns: -1 shows the icon with a blank label, 0 removes it.
    // Poison works the same way.
    if (enemyInfoStatusEffect != nullptr) enemyInfoStatusEffect->setBadStatus(BattleEnemyInfoStatusEffect::Stun, on ? -1 : 0);
}

void BattleEnemyInfoBar::setPoison(bool on) {
    if (enemyInfoStatusEffect != nullptr) {
        enemyInfoStatusEffect->setBadStatus(BattleEnemyInfoStatusEffect::Poison, on ? -1 : 0);
    }
}

void BattleEnemyInfoBar::setBlind(int turns) {
    // Blind passes real turns, so its icon carries a number until 0 removes it.
    if (enemyInfoStatusEffect != nullptr) enemyInfoStatusEffect->setBadStatus(BattleEnemyInfoStatusEffect::Blind, turns);
}

void BattleEnemyInfoBar::setCooldown(int turns) {
    if (enemyInfoStatusEffect != nullptr) enemyInfoStatusEffect->setCooldown(turns);
}

void BattleEnemyInfoBar::clearStatusIcon() {
    if (enemyInfoStatusEffect != nullptr) enemyInfoStatusEffect->clearStatus();
}

void BattleEnemyInfoBar::setEnemyGuard(const std::string& type, int turns) {
    // A type the status node does not know is dropped there; a known one at 0 turns loses its
    // icon.
    if (enemyInfoStatusEffect != nullptr) enemyInfoStatusEffect->setEnemyGuard(type, turns);
}
