/*
 * Animates the dealing of a three-unit hand out of six deck icons. Layout loading binds the icons
 * by name, then onNodeLoaded derives the landing points and creates the light sprites, so it must
 * run before a deal. startDistributeAnimation records which deck slot feeds which hand slot, and
 * shine starts a timed chain that reads those tables: grey out the undealt icons, send lights to
 * the hand, hide the icons, tell the delegate. The tables must therefore stay unchanged while a
 * deal is running.
 */
#include "Classes/Battle/BattleKivDistributeNode.h"

#include <algorithm>

#include "Classes/Battle/BattleKivDistributeNodeDelegate.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleSkillBadge.h"
#include "Classes/Battle/BattleSquareIcon.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr float kShineIn = 0.07f;
constexpr float kShineHold = 0.18f;
constexpr float kShineOut = 0.23f;
// Counted from the start of the deal. The shine lasts 0.07 + 0.18 + 0.23 = 0.48 s, so it is gone
// before the greying begins at 0.58 s.
constexpr float kGreyAfter = 0.58f;
constexpr float kGreyTint = 0.1167f;
constexpr float kGreyVanish = 0.1166f;
constexpr std::uint8_t kGrey = 145;
// Counted from the start of the greying, which takes 0.1167 + 0.1166 = 0.2333 s and so is finished
// when the lights spread.
constexpr float kSpreadAfter = 0.3333f;
constexpr float kSpreadIn = 0.2f;
constexpr float kSpreadFly = 0.1f;
constexpr float kSpreadOut = 0.25f;
constexpr float kSpreadScaleX = 1.8f;
constexpr float kSpreadScaleY = 1.05f;
// This and the next delay both count from the spread. At 0.2 s the lights have just reached full
// opacity and cover the icons' disappearance; at 0.3 s (0.2 + 0.1) they have landed.
constexpr float kHideAfterSpread = 0.2f;
constexpr float kHandAfterSpread = 0.3f;

}  // namespace

BattleKivDistributeNode* BattleKivDistributeNode::create() { return engine::create<BattleKivDistributeNode>(); }

bool BattleKivDistributeNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    for (int slot = 0; slot < kDeckSlots; ++slot) {
        // Layout names count from 1 and slots from 0: smallIcon1 fills slot 0 and smallIcon6 fills
        // slot 5.
        if (memberName == "smallIcon" + std::to_string(slot + 1)) {
            // A node of another type stores null and reports the member as not assigned.
            return (icons[static_cast<std::size_t>(slot)] = dynamic_cast<BattleSquareIcon*>(node)) != nullptr;
        }
    }
    return false;
}

engine::Sprite* BattleKivDistributeNode::effectSprite(const char* file) {
    engine::Sprite* sprite = kiv::createSprite(file);
    // An empty sprite replaces a missing image, so the deal keeps its timing and merely lacks that
    // light.
    if (sprite == nullptr) sprite = engine::Sprite::create();
    sprite->setVisible(false);
    return sprite;
}

void BattleKivDistributeNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    for (int slot = 0; slot < kDeckSlots; ++slot) {
        const std::string name = "smallIcon" + std::to_string(slot + 1);
        KIV_CHECK_LAYOUT_MEMBER_OF(kSource, icons[static_cast<std::size_t>(slot)], name.c_str());
    }
    for (std::size_t hand = 0; hand < kHandSlots; ++hand) {
        const BattleSquareIcon* left = icons[2 * hand];
        const BattleSquareIcon* right = icons[2 * hand + 1];
        // Each hand slot lies midway between two neighbouring icons: hand slot 1 uses deck slots 2
        // and 3, and x values of 100 and 180 would give 140.
        if (left != nullptr && right != nullptr) landingPoints[hand] = (left->getPosition() + right->getPosition()) * 0.5f;
        shines[hand] = effectSprite(kShineImage);
        addChild(shines[hand], kEffectZOrder);
        spreads[hand] = effectSprite(kSpreadImage);
        addChild(spreads[hand], kEffectZOrder);
    }
    dealState.fill(kNotDealt);
}

BattleSquareIcon* BattleKivDistributeNode::getIcon(int deckSlot) const {
    return deckSlot >= 0 && deckSlot < kDeckSlots ? icons[static_cast<std::size_t>(deckSlot)] : nullptr;
}

int BattleKivDistributeNode::getDealState(int deckSlot) const {
    return deckSlot >= 0 && deckSlot < kDeckSlots ? dealState[static_cast<std::size_t>(deckSlot)] : kNotDealt;
}

// 0 is also the answer for a hand slot outside 0-2, so it is not by itself a sign of an invalid
// slot.
int BattleKivDistributeNode::getSourceOf(int handSlot) const {
    return handSlot >= 0 && handSlot < kHandSlots ? sources[static_cast<std::size_t>(handSlot)] : 0;
}

engine::Vec2 BattleKivDistributeNode::getLandingPoint(int handSlot) const {
    return handSlot >= 0 && handSlot < kHandSlots ? landingPoints[static_cast<std::size_t>(handSlot)] : engine::Vec2();
}

engine::Sprite* BattleKivDistributeNode::getShine(int handSlot) const {
    return handSlot >= 0 && handSlot < kHandSlots ? shines[static_cast<std::size_t>(handSlot)] : nullptr;
}

engine::Sprite* BattleKivDistributeNode::getSpread(int handSlot) const {
    return handSlot >= 0 && handSlot < kHandSlots ? spreads[static_cast<std::size_t>(handSlot)] : nullptr;
}

void BattleKivDistributeNode::setBattleDeck(const std::vector<BattleKiv*>& deck) {
    // Units past the sixth are ignored, and a shorter deck leaves the remaining icons as they
    // were.
    const std::size_t shown = std::min<std::size_t>(deck.size(), kDeckSlots);
    for (std::size_t slot = 0; slot < shown; ++slot) {
        if (icons[slot] != nullptr) icons[slot]->setKiv(deck[slot]);
    }
}

void BattleKivDistributeNode::startAppearAnimationWithDeck(const std::vector<kiv::Kiv*>& units) {
    const std::size_t shown = std::min<std::size_t>(units.size(), kDeckSlots);
    for (std::size_t slot = 0; slot < shown; ++slot) {
        if (icons[slot] == nullptr) continue;
        icons[slot]->setIconSprite(units[slot]);
        icons[slot]->setUnitLvVisible(false);
    }
    startAppearAnimation();
}

void BattleKivDistributeNode::startAppearAnimation() {
    // Icons are reset before the timeline starts, because a previous deal may have left them
    // hidden, tinted or shrunk.
    for (BattleSquareIcon* icon : icons) {
        if (icon != nullptr) icon->reset();
    }
    // The timelines come from the node's user object; without a manager there the icons are still
    // reset but no timeline runs.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        manager->runAnimationsForSequenceNamed(kAppearTimeline);
    }
}

void BattleKivDistributeNode::startSkillCooldownAnimation(const std::vector<int>& from, const std::vector<int>& to) {
    // The shortest list decides: six old values with four new ones animate slots 0 to 3 only.
    const std::size_t slots = std::min({from.size(), to.size(), static_cast<std::size_t>(kDeckSlots)});
    for (std::size_t slot = 0; slot < slots; ++slot) {
        BattleSkillBadge* badge = icons[slot] != nullptr ? icons[slot]->getSkillBadge() : nullptr;
        if (badge != nullptr) badge->invokeCountAnimation(from[slot], to[slot]);
    }
}

void BattleKivDistributeNode::startDistributeAnimation(Battle::Hand hand, BattlePlayer* player) {
    if (player == nullptr) return;
    // Clears the previous deal, since the loop below writes only the slots that match.
    dealState.fill(kNotDealt);
    sources.fill(0);
    for (int slot = 0; slot < kDeckSlots; ++slot) {
        BattleKiv* unit = player->getKivFromDeck(slot);
        if (unit == nullptr) continue;
        for (int handSlot = 0; handSlot < kHandSlots; ++handSlot) {
            // Compares objects, not unit ids, which works because the hand holds the deck's own
            // pointers. With a hand of deck units 4, 0 and 2, sources becomes 4, 0, 2, while deck
            // slots 4, 0 and 2 get deal states 0, 1 and 2 and the others stay undealt.
            if (hand[static_cast<std::size_t>(handSlot)] != unit) continue;
            dealState[static_cast<std::size_t>(slot)] = handSlot;
            sources[static_cast<std::size_t>(handSlot)] = slot;
        }
    }
    shine();
}

void BattleKivDistributeNode::shine() {
    for (std::size_t hand = 0; hand < kHandSlots; ++hand) {
        engine::Sprite* light = shines[hand];
        const BattleSquareIcon* source = icons[static_cast<std::size_t>(sources[hand])];
        if (light == nullptr || source == nullptr) continue;
        // Stops a fade left from an earlier deal, which would otherwise compete for the opacity
        // set here.
        light->stopAllActions();
        light->setPosition(source->getPosition());
        light->setOpacity(0);
        light->setVisible(true);
        light->runAction(engine::Sequence::create(engine::FadeTo::create(kShineIn, 255),
                                                  engine::DelayTime::create(kShineHold),
                                                  engine::FadeTo::create(kShineOut, 0)));
    }
    // Cancels a deal still in progress; without this its remaining steps would run in the middle
    // of the new one and the delegate would be told twice.
    stopActionByTag(kDealActionTag);
    // The steps fall at about 0.58, 0.91, 1.11 and 1.21 s. Each delay is relative to the step
    // before it, which is why the last one subtracts the hide delay.
    engine::Action* deal = engine::Sequence::create(
        engine::DelayTime::create(kGreyAfter), engine::CallFunc::create([this] { greyOutUndealt(); }),
        engine::DelayTime::create(kSpreadAfter), engine::CallFunc::create([this] { spreadLights(); }),
        engine::DelayTime::create(kHideAfterSpread), engine::CallFunc::create([this] { hideIcons(); }),
        engine::DelayTime::create(kHandAfterSpread - kHideAfterSpread), engine::CallFunc::create([this] { reachHand(); }));
    deal->setTag(kDealActionTag);
    runAction(deal);
}

void BattleKivDistributeNode::greyOutUndealt() {
    for (std::size_t slot = 0; slot < kDeckSlots; ++slot) {
        BattleSquareIcon* icon = icons[slot];
        if (icon == nullptr || dealState[slot] != kNotDealt) continue;
        // Undoes the hiding and the half scale an earlier deal may have left, so the tint and
        // shrink can be seen.
        icon->setVisible(true);
        icon->setScale(1.0f);
        icon->runAction(engine::Sequence::create(
            engine::TintTo::create(kGreyTint, kGrey, kGrey, kGrey),
            engine::Spawn::create(engine::FadeTo::create(kGreyVanish, 0), engine::ScaleTo::create(kGreyVanish, 0.5f))));
    }
}

void BattleKivDistributeNode::spreadLights() {
    for (std::size_t hand = 0; hand < kHandSlots; ++hand) {
        engine::Sprite* light = spreads[hand];
        const BattleSquareIcon* source = icons[static_cast<std::size_t>(sources[hand])];
        if (light == nullptr || source == nullptr) continue;
        light->stopAllActions();
        light->setPosition(source->getPosition());
        light->setOpacity(0);
        // The previous flight ended stretched to 1.8 by 1.05, so the scale has to be restored
        // before the light is used again.
        light->setScale(1.0f);
        light->setVisible(true);
        // The light brightens over its source icon first, then moves and stretches together in 0.1
        // s, and fades out at the landing point after the hand has been reported.
        light->runAction(engine::Sequence::create(
            engine::FadeTo::create(kSpreadIn, 255),
            engine::Spawn::create(engine::MoveTo::create(kSpreadFly, landingPoints[hand]),
                                  engine::ScaleTo::create(kSpreadFly, kSpreadScaleX, kSpreadScaleY)),
            engine::FadeTo::create(kSpreadOut, 0)));
    }
}

void BattleKivDistributeNode::hideIcons() {
    for (BattleSquareIcon* icon : icons) {
        if (icon != nullptr) icon->setVisible(false);
    }
}

// The float is ignored; the icons vanish at once, as in the hide step of a deal.
void BattleKivDistributeNode::hideAllIcon(float) { hideIcons(); }

void BattleKivDistributeNode::reachHand() {
    // Called as the lights land, while they are still at full opacity. The delegate is optional,
    // and without one the deal simply ends.
    if (delegate != nullptr) delegate->onShineMax();
}
