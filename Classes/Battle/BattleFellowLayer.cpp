/*
 * Drives the panel of one fellow through a battle: the layout's nodes are bound and completed on
 * loading, the participant's data is shown, and each turn then goes from dealing over choosing to
 * the roulette. The selected slot and the decided flag are carried between these steps: they tell
 * which card the decision, the sympathy mark and the combination marks refer to. The deck row is
 * filled between turns. The background index set for the seat also picks the dealing timeline, so
 * it has to be set before the first deal.
 */
#include "Classes/Battle/BattleFellowLayer.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Battle/BattleIcon.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleRouletteLayer.h"
#include "Classes/Battle/OneShotAnimation.h"
#include "Classes/BattleEffectNames.h"
#include "Classes/KivImages.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/core/LayerColor.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr const char* kSection = "motion_start";
// The rolled card lies above the ones that fade away beside it.
constexpr int kChosenZOrder = 3;
constexpr int kOtherZOrder = 2;
constexpr int kDecideZOrder = 10;
constexpr float kYellOffsetY = -10;
constexpr float kFullBar = 100;
// The roulette cell for which roll() forces the skill particles on the card.
constexpr int kSkillCell = 6;
constexpr int kDeckFaces = 6;
constexpr float kDeckFaceSpacing = 60;
constexpr float kDeckFaceScale = 0.6f;
constexpr float kDeckRowDelay = 0.4f;
constexpr float kDeckRowFade = 0.2f;
constexpr engine::Vec2 kDeckRowPosition{280, 50};
constexpr engine::Vec2 kRenkeiChancePosition{320, 10};
constexpr engine::Vec2 kSympathyPosition{320, 40};
constexpr float kFlashStepSeconds = 0.05f;
constexpr float kFlashLead = 0.1f;
constexpr int kFlashes = 3;

void setVisibleIfAny(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

// Folds a result into the cells 0 to 7. The remainder of a negative number is negative in C++,
// hence the second step: 14 gives 6, and -2 gives -2 + 8 = 6 as well.
int cellOf(int result) { return ((result % 8) + 8) % 8; }

std::string numbered(const char* format, int number) {
    char text[128];
    // The number is passed twice so that a format may use it in two places; a format with one
    // place ignores the second. Text beyond 127 characters is cut off.
    std::snprintf(text, sizeof text, format, number, number);
    return text;
}

}  // namespace

BattleFellowLayer* BattleFellowLayer::create() { return engine::create<BattleFellowLayer>(); }

BattleFellowLayer::BattleFellowLayer() {
    // The strings are the names used in the layout, and they count the cards from 1 while the
    // array counts from 0: "hand1" is slot 0.
    members.add("roulette", roulette)
        .add("teamIcon", teamIcon)
        .add("cpuIcon", cpuIcon)
        .add("playerIcon", playerIcon)
        .add("nameLabel", nameLabel)
        .add("lvLabel", lvLabel)
        .add("hpBarSprite", hpBarSprite)
        .add("background", background)
        .add("hand1", hand[0])
        .add("hand2", hand[1])
        .add("hand3", hand[2])
        .add("layerColor", layerColor)
        .add("vorlAnimNode", vorlAnimNode);
}

// --- Layout ------------------------------------------------------------------------------------------

bool BattleFellowLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    // Shared names are tried first; this panel's own table is asked just when they do not match.
    return assignSharedMember(memberName, node) || members.assign(memberName, node);
}

void BattleFellowLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    members.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // The three kind icons stay hidden until showKind() knows who sits here.
    setVisibleIfAny(teamIcon, false);
    setVisibleIfAny(cpuIcon, false);
    setVisibleIfAny(playerIcon, false);
    if (nameLabel != nullptr) kiv::setShadow(nameLabel, engine::Size(2, -2), engine::Color4B{0, 0, 0, 64});
    finishSharedMembers(hpBarSprite);
    if (roulette != nullptr) roulette->setSmall(true);
    if (layerColor != nullptr) layerColor->setLocalZOrder(kDamageFlashZOrder);
    const engine::Size size = getContentSize();
    // Made once and kept hidden; startDistributeAnimation() shows it again for each choosing
    // phase.
    choosingAnimation = kiv::createSuperAnimNodeFromFile(BattleEffectNames::SENTAKUCHU, 0);
    choosingAnimation->setPosition(size.width * 0.7f, size.height * 0.5f);
    choosingAnimation->setVisible(false);
    addChild(choosingAnimation, kTopZOrder);
    finishRoulette();
    // An empty holder for the deck faces, so that they can be faded and cleared together.
    deckRow = engine::Node::create();
    deckRow->setPosition(kDeckRowPosition);
    addChild(deckRow);
    updateHpBar(kFullBar);
}

// The image sets are numbered differently: index 0 uses roulette frame 2, base 1 and vorl
// animation 2, and the dealing timeline is "distribute1".
void BattleFellowLayer::setBackgroundImage(int index) {
    backgroundIndex = index;
    if (roulette != nullptr) {
        roulette->setFrame(kiv::createSpriteFrame("Battle/images/rouletteFrame" + std::to_string(index + 2) + ".png"));
    }
    if (background != nullptr) {
        if (engine::SpriteFrame* frame = kiv::createSpriteFrame("Battle/images/base_" + std::to_string(index + 1) + ".png")) {
            background->setSpriteFrame(frame);
        }
    }
    // The old animation is taken out before the pointer is overwritten; otherwise a second call
    // would leave it behind as a child.
    if (vorlAnimation != nullptr) vorlAnimation->removeFromParent();
    vorlAnimation = kiv::createSuperAnimNodeFromFile(numbered(BattleEffectNames::VORL_NP_FORMAT, index + 2), 0);
    // The layout's node serves as a marker for the place.
    if (vorlAnimNode != nullptr) vorlAnimation->setPosition(vorlAnimNode->getPosition());
    vorlAnimation->setScale(1.0f);
    vorlAnimation->setVisible(false);
    addChild(vorlAnimation, kTopZOrder);
}

// --- What the participant shows ----------------------------------------------------------------------

void BattleFellowLayer::setPlayerInfo(BattlePlayer* player) {
    if (player == nullptr) return;
    setName(player->getName());
    setLv(player->getLv());
    setHpAndHpMax(player->getHp(), player->getHpMax());
    setPoison(player->getPoisonRemain());
    setBlind(player->getBlindRemain());
    if (player->getVital() == BattlePlayer::kVitalDying) {
        dying();
    } else if (player->getVital() == "resurrecting") {
        // Resurrection is shown on top of the dying state, so the dying timeline is started first.
        dying();
        setResurrecting(true);
    }
    // Comes last because it blanks the name, level and bar written above when the seat has no
    // user.
    showKind(*player);
}

void BattleFellowLayer::showKind(const BattlePlayer& player) {
    // The kinds exclude one another in the order CPU, guild member, other player, so at most one
    // icon is visible.
    const bool cpu = player.isCpu();
    const bool member = !cpu && player.getIsTeamMember();
    const bool other = !cpu && !member && player.getUserId() >= 1;
    setVisibleIfAny(cpuIcon, cpu);
    setVisibleIfAny(teamIcon, member);
    setVisibleIfAny(playerIcon, other);
    if (player.getUserId() >= 1) return;
    // A user id below 1 is an empty seat, even if it is marked as CPU. The player icon needs no
    // line here, as it already requires an id of at least 1.
    setVisibleIfAny(cpuIcon, false);
    setVisibleIfAny(teamIcon, false);
    if (nameLabel != nullptr) nameLabel->setString("");
    if (lvLabel != nullptr) lvLabel->setString("");
    updateHpBar(0);
}

void BattleFellowLayer::setName(std::string name) {
    if (nameLabel != nullptr) nameLabel->setString(name);
}

void BattleFellowLayer::setLv(int lv) {
    if (lvLabel != nullptr) lvLabel->setString(std::to_string(lv));
}

void BattleFellowLayer::setHpAndHpMax(int value, int maximum) {
    // Worked out in floating point, since 45 / 60 in integers would be 0 instead of 75 percent. A
    // maximum of 0 or less leaves the bar as it is and avoids the division, but both values are
    // still stored.
    if (maximum > 0) updateHpBar(static_cast<float>(value) * 100.0f / static_cast<float>(maximum));
    hp = value;
    hpMax = maximum;
}

// --- The turn ----------------------------------------------------------------------------------------

void BattleFellowLayer::startDistributeAnimation(Battle::Hand dealt, BattlePlayer*) {
    setActive(true);
    runCCBAnimation("distribute" + std::to_string(backgroundIndex + 1));
    // Must precede the fades, because setHand() puts the cards back to full opacity.
    setHand(dealt);
    for (int slot = 0; slot < static_cast<int>(hand.size()); ++slot) {
        BattleIcon* icon = hand[static_cast<std::size_t>(slot)];
        if (icon == nullptr) continue;
        const float i = static_cast<float>(slot);
        icon->setOpacity(0);
        // The cards come in one after the other, through a faint opacity of 10: slot 0 is complete
        // after 0.1 + 0.06 + 0.27 = 0.43 s, slot 2 after 0.22 + 0.14 + 0.29 = 0.65 s.
        icon->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f + 0.06f * i),
                                                 engine::FadeTo::create(0.06f + 0.04f * i, 10),
                                                 engine::FadeTo::create(0.27f + 0.01f * i, 255)));
    }
    setVisibleIfAny(roulette, false);
    // Lets updateCombinationMark() consider the whole hand again.
    decided = false;
    // The choosing animation waits for the deal; its pointer is tested when the timer fires, not
    // when it is set.
    scheduleOnce(
        [this](float) {
            if (choosingAnimation == nullptr) return;
            choosingAnimation->setVisible(true);
            choosingAnimation->playSection(kSection);
        },
        kChoosingDelaySeconds, kChoosingKey);
}

void BattleFellowLayer::clearSelection(BattleIcon* icon) {
    icon->hideSelectedSprite();
    // The particles may not exist for a card, so they are hidden only if they are there.
    if (icon->getAllSetParticles() != nullptr) icon->getAllSetParticles()->setVisible(false);
}

// Besides the units, this undoes what the last turn left on the cards: the selection, the sympathy
// mark, the opacity lowered by a fade and the scale.
void BattleFellowLayer::setHand(Battle::Hand dealt) {
    for (std::size_t slot = 0; slot < hand.size(); ++slot) {
        BattleIcon* icon = hand[slot];
        if (icon == nullptr) continue;
        icon->setKiv(dealt[slot]);
        clearSelection(icon);
        icon->setSympathizeIconVisible(false);
        icon->setOpacity(255);
        icon->setScale(1.0f);
    }
}

void BattleFellowLayer::selectHand(int chosen, bool withSkill) {
    // An invalid slot is refused before anything changes, so the previous selection stays.
    if (chosen < 0 || chosen >= static_cast<int>(hand.size())) return;
    for (int slot = 0; slot < static_cast<int>(hand.size()); ++slot) {
        BattleIcon* icon = hand[static_cast<std::size_t>(slot)];
        if (icon == nullptr) continue;
        if (slot == chosen) {
            icon->setSelect(true, withSkill);
        } else {
            // The other cards are explicitly deselected, which keeps a single card selected when
            // the choice moves.
            icon->setSelect(false, false);
        }
    }
    selectedHand = chosen;
}

// Prepares the hand for the rolling reel: the rolled card is brought forward, the others fade
// away, and the result is shown when the reel's time is up.
void BattleFellowLayer::roll(int rolledSlot, int result, int grade, float duration) {
    runCCBAnimation("startRoulette");
    setActive(true);
    for (int slot = 0; slot < static_cast<int>(hand.size()); ++slot) {
        BattleIcon* icon = hand[static_cast<std::size_t>(slot)];
        if (icon == nullptr) continue;
        icon->hideSelectedSprite();
        icon->setCombinationMarkVisible(false);
        if (slot == rolledSlot) {
            icon->setLocalZOrder(kChosenZOrder);
            // Recorded here too, so the later steps point at the rolled card even if selectHand()
            // was not called for it.
            selectedHand = slot;
            // Compared after folding, so a result of 14 counts as cell 6 just like 6 itself.
            if (cellOf(result) == kSkillCell) icon->forceSkillParticles();
        } else {
            icon->setLocalZOrder(kOtherZOrder);
            fadeAway(icon);
        }
    }
    BattleIcon* rolledIcon = getHandIcon(rolledSlot);
    // Without a roulette the hand has still been arranged, but no result is scheduled.
    if (roulette == nullptr) return;
    roulette->setKiv(rolledIcon != nullptr ? rolledIcon->getKiv() : nullptr);
    roulette->rollTo(result, duration);
    // Uses the same duration as the reel, so the result appears as it stops. The grade is copied
    // into the callback because the argument is gone by then.
    scheduleOnce([this, grade](float) { rolled(grade); }, duration, kRolledKey);
}

void BattleFellowLayer::rolled(int grade) { showRolled(grade, BattleEffectNames::FELLOW_DICE_SHINE_DEME); }

void BattleFellowLayer::rollToCombinationSkill() { rouletteToCombinationSkill(); }

// Hides the hand but keeps the units in the cards and leaves the selected slot and the decided
// flag untouched; the flag is cleared by the next deal.
void BattleFellowLayer::clean() {
    for (BattleIcon* icon : hand) {
        if (icon == nullptr) continue;
        icon->setVisible(false);
        clearSelection(icon);
    }
    setVisibleIfAny(roulette, false);
    updateReceivedYellPoint(0);
}

void BattleFellowLayer::dying() { runCCBAnimation("died"); }

void BattleFellowLayer::setActive(bool active) { shadeHandAndRoulette(active); }

BattleCharacterLayer::HandIcons BattleFellowLayer::getHandIcons() { return hand; }

BattleIcon* BattleFellowLayer::getHandIcon(int slot) {
    // Any slot outside the hand gives null, so callers can pass the selected slot unchecked and
    // test just the pointer.
    return slot >= 0 && slot < static_cast<int>(hand.size()) ? hand[static_cast<std::size_t>(slot)] : nullptr;
}

// --- Animations -----------------------------------------------------------------------------------

void BattleFellowLayer::miss() { playMiss(); }

void BattleFellowLayer::playVorlAnimation() {
    if (vorlAnimation == nullptr) return;
    vorlAnimation->setVisible(true);
    vorlAnimation->playSection(kSection);
}

void BattleFellowLayer::playRenkeiChanceAnimation(float) {
    playOneShot(BattleEffectNames::RENKEI_CHANCE_2P, kRenkeiChancePosition, kTopZOrder);
}

void BattleFellowLayer::playSympathizeAnimation() {
    if (auto* sympathy = playOneShot(BattleEffectNames::KYOMEI_2P, kSympathyPosition, kTopZOrder)) {
        // The mark on the card is left to the end of the effect, which reports through
        // onSectionEnd() with its own id.
        sympathy->setOnEnd([this] { onSectionEnd(kSympathySectionId, kSection); });
    }
}

void BattleFellowLayer::onSectionEnd(int id, const std::string&) {
    // Ends reported under another id must not put a sympathy mark on the card.
    if (id != kSympathySectionId) return;
    // The slot is read now, not when the effect began, so a choice changed meanwhile is respected.
    if (BattleIcon* icon = getHandIcon(selectedHand)) icon->setSympathizeIconVisible(true);
}

void BattleFellowLayer::onTimeEvent(int, const std::string&, int) {}

void BattleFellowLayer::playDecideAnimation() {
    if (BattleIcon* chosen = getHandIcon(selectedHand)) {
        playOneShot(BattleEffectNames::FRIEND_CARD_SHINE, chosen->getPosition(), kDecideZOrder);
    }
    // The notice of a finished choice goes to the middle slot whichever card was chosen.
    if (hand[1] != nullptr) playOneShot(BattleEffectNames::FRIEND_SENTAKU_KANRYOU, hand[1]->getPosition(), kDecideZOrder);
    // From here until the next deal, combination marks are limited to the selected card.
    decided = true;
}

// Marks the cards whose combination skill matches the given unit's and reports whether at least
// one was marked. A null unit or a false flag therefore clears the marks on the held cards and
// returns false.
bool BattleFellowLayer::updateCombinationMark(kiv::Kiv* unit, bool show) {
    bool shown = false;
    for (int slot = 0; slot < static_cast<int>(hand.size()); ++slot) {
        BattleIcon* icon = hand[static_cast<std::size_t>(slot)];
        BattleKiv* held = icon != nullptr ? icon->getKiv() : nullptr;
        if (held == nullptr) continue;
        const bool mark = unit != nullptr && show && held->isCombinationEnabled() &&
                          held->getCombinationSkill().id == unit->getCombinationSkill().id &&
                          (!decided || slot == selectedHand);
        // Set for a mismatch as well, so marks from an earlier call are removed.
        icon->setCombinationMarkVisible(mark);
        shown = shown || mark;
    }
    return shown;
}

void BattleFellowLayer::darken(bool on) {
    // A panel whose last timeline is "died" is not cleaned again. Turning the darkening off
    // restores just the background colour, not the hand.
    if (on && lastTimeline != "died") clean();
    if (background != nullptr) background->setColor(on ? kDarkened : engine::Color3B::WHITE);
}

void BattleFellowLayer::shake(float delay) { shakeAfter(delay); }

void BattleFellowLayer::updateHpWithDelay(int value, float delay) {
    setHpAfter(value, delay);
    // The flash begins 0.1 s ahead of the change of the bar. A delay of 0.05 gives -0.05 here,
    // which damageFlashing() raises to 0.
    damageFlashing(delay - kFlashLead);
}

void BattleFellowLayer::damageFlashing(float delay) {
    if (layerColor == nullptr) return;
    // A new hit restarts the flashing instead of mixing with the steps of the previous one.
    layerColor->stopAllActions();
    layerColor->setVisible(true);
    layerColor->setOpacity(0);
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(std::max(0.0f, delay))};
    // Three rounds of 0.05 s up and 0.05 s down take 0.3 s after the delay. The last step ends at
    // opacity 0, so the layer needs no hiding afterwards.
    for (int flash = 0; flash < kFlashes; ++flash) {
        steps.push_back(engine::FadeTo::create(kFlashStepSeconds, 128));
        steps.push_back(engine::FadeTo::create(kFlashStepSeconds, 0));
    }
    layerColor->runAction(engine::Sequence::create(steps));
}

void BattleFellowLayer::scaleUpIcon() { scaleUpRouletteIcon(); }

float BattleFellowLayer::getYellPositionY() { return kYellOffsetY; }

// --- The deck between turns -----------------------------------------------------------------------------

void BattleFellowLayer::showDeckIcons(const std::vector<BattleKiv*>& deck) {
    if (deckRow == nullptr) return;
    deckRow->removeAllChildren();
    // A fade still running from hideDeckIcons() would otherwise work against the new one.
    deckRow->stopAllActions();
    // Passes the row's opacity on to its faces; without it the fade of the holder would not be
    // seen.
    deckRow->setCascadeOpacityEnabled(true);
    deckRow->setOpacity(0);
    // The row waits 0.4 s and is fully visible after 0.6 s.
    deckRow->runAction(engine::Sequence::create(engine::DelayTime::create(kDeckRowDelay), engine::FadeIn::create(kDeckRowFade)));
    // A longer deck is cut to the first six units.
    const std::size_t shown = std::min<std::size_t>(deck.size(), kDeckFaces);
    for (std::size_t index = 0; index < shown; ++index) {
        // A missing unit leaves a gap, because the place depends on the index: the unit at index 2
        // is at x = 120 either way.
        if (deck[index] == nullptr) continue;
        engine::SpriteFrame* frame = kiv::getSquareIconSpriteFrame(deck[index]->getId());
        // Without an icon frame an empty sprite stands in, so the steps below have a node to work
        // on.
        engine::Sprite* face = frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
        face->setPosition(kDeckFaceSpacing * static_cast<float>(index), 0);
        face->setScale(kDeckFaceScale);
        deckRow->addChild(face);
    }
}

void BattleFellowLayer::hideDeckIcons() {
    if (deckRow == nullptr) return;
    // Also cancels a fade-in that is still waiting, so the row cannot reappear later. The faces
    // stay in the row, transparent, until showDeckIcons() replaces them.
    deckRow->stopAllActions();
    deckRow->runAction(engine::FadeOut::create(kDeckRowFade));
}
