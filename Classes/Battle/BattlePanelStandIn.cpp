/*
 * Drives a reduced participant panel: text and hit points go straight into the labels and the HP
 * bar, while shaking, delayed hit points and status marks are handed to the shared base class. The
 * layout first assigns the members by name, then onNodeLoaded passes the bar sprite to the base.
 * setPlayerInfo afterwards fans a participant's values out to the individual setters. A label the
 * layout did not supply is skipped, and the calls for hand and roulette do nothing.
 */
#include "Classes/Battle/BattlePanelStandIn.h"

#include "Classes/Battle/BattlePlayer.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr float kYellOffsetY = -10;

}  // namespace

BattlePanelStandIn* BattlePanelStandIn::create() { return engine::create<BattlePanelStandIn>(); }

void BattlePanelStandIn::setPlayerInfo(BattlePlayer* player) {
    // A null participant leaves what the panel shows as it was.
    if (player == nullptr) return;
    setName(player->getName());
    setLv(player->getLv());
    setHpAndHpMax(player->getHp(), player->getHpMax());
    setPoison(player->getPoisonRemain());
    setBlind(player->getBlindRemain());
}

void BattlePanelStandIn::setName(std::string name) {
    if (nameLabel != nullptr) nameLabel->setString(name);
}

void BattlePanelStandIn::setLv(int lv) {
    if (lvLabel != nullptr) lvLabel->setString(std::to_string(lv));
}

void BattlePanelStandIn::setHpAndHpMax(int value, int maximum) {
    hp = value;
    hpMax = maximum;
    // The bar takes a percentage, so 150 of 600 gives 25. A maximum of zero or less leaves the bar
    // alone, which also avoids dividing by zero.
    if (maximum > 0) updateHpBar(static_cast<float>(value) * 100.0f / static_cast<float>(maximum));
}

// Only the slot is kept; the skill flag has nothing to show here.
void BattlePanelStandIn::selectHand(int hand, bool) { selectedHand = hand; }

void BattlePanelStandIn::shake(float delay) { shakeAfter(delay); }

void BattlePanelStandIn::updateHpWithDelay(int value, float delay) { setHpAfter(value, delay); }

BattleCharacterLayer::HandIcons BattlePanelStandIn::getHandIcons() { return {}; }

BattleIcon* BattlePanelStandIn::getHandIcon(int) { return nullptr; }

bool BattlePanelStandIn::updateCombinationMark(kiv::Kiv*, bool) { return false; }

float BattlePanelStandIn::getYellPositionY() { return kYellOffsetY; }

// The hand, the roulette, the deal and the panel's own animations come with the panel classes.
void BattlePanelStandIn::startDistributeAnimation(Battle::Hand, BattlePlayer*) {}
void BattlePanelStandIn::setHand(Battle::Hand) {}
void BattlePanelStandIn::rollToCombinationSkill() {}
void BattlePanelStandIn::roll(int, int, int, float) {}
void BattlePanelStandIn::rolled(int) {}
void BattlePanelStandIn::clean() {}
void BattlePanelStandIn::dying() {}
void BattlePanelStandIn::setActive(bool) {}
void BattlePanelStandIn::miss() {}
void BattlePanelStandIn::playRenkeiChanceAnimation(float) {}
void BattlePanelStandIn::playSympathizeAnimation() {}
void BattlePanelStandIn::playDecideAnimation() {}
void BattlePanelStandIn::playVorlAnimation() {}
void BattlePanelStandIn::darken(bool) {}
void BattlePanelStandIn::scaleUpIcon() {}

bool BattlePanelStandIn::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    // Names known to every panel are tried first, then this panel's own three. A node of the wrong
    // type leaves its member null and is reported as not assigned.
    if (assignSharedMember(memberName, node)) return true;
    if (memberName == "nameLabel") return (nameLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "lvLabel") return (lvLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "hpBar") return (hpSprite = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    return false;
}

void BattlePanelStandIn::onNodeLoaded(engine::Node*, engine::NodeLoader*) { finishSharedMembers(hpSprite); }
