/*
 * Runs the local player's battle panel: it deals the hand, turns touches into a choice, shows the
 * chosen slot and spins the roulette. A turn starts with startDistributeAnimation, which hides the
 * icons until onShineMax and enables touches after a delay. A touch only reports its slot to the
 * delegate; the panel marks the choice when selectHand is called, and roll then shuts touches off
 * and schedules rolled. The pointed icon, the flick icon and the popup mode are shared by the
 * touch handlers and are reset together when a touch ends.
 */
#include "Classes/Battle/BattlePlayerLayer.h"

#include "Classes/Battle/BattleTicker.h"

#include <cstdio>

#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleKivDistributeNode.h"
#include "Classes/Battle/BattleLargeIcon.h"
#include "Classes/Battle/BattleMonsterInfoPopup.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattlePlayerLayerDelegate.h"
#include "Classes/Battle/BattleRouletteLayer.h"
#include "Classes/Battle/OneShotAnimation.h"
#include "Classes/BattleEffectNames.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/ui/LayerTouchListener.h"
#include "engine/core/Touch.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"

namespace {

constexpr const char* kSection = "motion_start";
constexpr float kYellOffsetY = -25;
constexpr float kPromptY = 112;
constexpr float kPointedScale = 0.9f;
constexpr float kPointSeconds = 0.05f;
constexpr int kSkillCell = 6;
constexpr float kFullBar = 100;
constexpr int kDecideZOrder = 10;
constexpr engine::Vec2 kRenkeiChancePosition{320, 10};
constexpr engine::Vec2 kSympathyPosition{305, 45};

void setVisibleIfAny(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

// The remainder in C++ keeps the sign of the dividend, so 8 is added before the second one to land
// in 0 to 7. A result of 14 gives cell 6, and -3 gives 5.
int cellOf(int result) { return ((result % 8) + 8) % 8; }

}  // namespace

BattlePlayerLayer* BattlePlayerLayer::create() { return engine::create<BattlePlayerLayer>(); }

BattlePlayerLayer::BattlePlayerLayer() {
    // Binds layout names to members; the names must match those in the layout, and hand1 to hand3
    // fill slots 0 to 2.
    members.add("roulette", roulette)
        .add("hand1", hand[0])
        .add("hand2", hand[1])
        .add("hand3", hand[2])
        .add("nameLabel", nameLabel)
        .add("lvLabel", lvLabel)
        .add("hpLabel", hpLabel)
        .add("hpBar", hpSprite)
        .add("ticker", ticker)
        .add("distributeNode", distributeNode)
        .add("skipButton", skipButton);
}

BattlePlayerLayer::~BattlePlayerLayer() {
    // The listener is set in onNodeLoaded, so a layer destroyed before that has nothing to remove.
    if (touchListener != nullptr) getEventDispatcher()->removeEventListener(touchListener);
}

// --- Layout ------------------------------------------------------------------------------------------

bool BattlePlayerLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    // The names shared by all panels are tried first; the binder sees only what the base class did
    // not take.
    return assignSharedMember(memberName, node) || members.assign(memberName, node);
}

void BattlePlayerLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    touchListener = engine::addLayerTouchListener(this);
    // Other listeners still receive a touch that this panel follows.
    touchListener->setSwallowTouches(false);
    for (int slot = 0; slot < 3; ++slot) {
        // The tag is the slot number, which onTouchEnded later reads back to tell the delegate
        // which icon was picked.
        if (hand[static_cast<std::size_t>(slot)] != nullptr) hand[static_cast<std::size_t>(slot)]->setTag(slot);
    }
    useSkill = false;
    if (nameLabel != nullptr) kiv::setShadow(nameLabel, engine::Size(2, -2), engine::Color4B{0, 0, 0, 64});
    finishSharedMembers(hpSprite);
    if (distributeNode != nullptr) distributeNode->setDelegate(this);
    updateHpBar(kFullBar);
    if (hpLabel != nullptr) hpLabel->setLocalZOrder(1);
    promptAnimation = kiv::createSuperAnimNodeFromFile(BattleEffectNames::PLAYER_SELECTED, 0);
    promptAnimation->setPosition(getContentSize().width * 0.5f, kPromptY);
    // The prompt is created once and stays hidden until showPlayerSelectAnimation plays it.
    promptAnimation->setVisible(false);
    addChild(promptAnimation, kTopZOrder);
    finishRoulette();
    if (skipButton != nullptr) {
        skipButton->setEnabled(false);
        skipButton->setLocalZOrder(1);
    }
}

// --- What the participant shows ----------------------------------------------------------------------

void BattlePlayerLayer::setPlayerInfo(BattlePlayer* player) {
    if (player == nullptr) return;
    setName(player->getName());
    setLv(player->getLv());
    setHpAndHpMax(player->getHp(), player->getHpMax());
    setPoison(player->getPoisonRemain());
    setBlind(player->getBlindRemain());
    // The deal animation gets the whole deck here, ahead of startDistributeAnimation, which passes
    // only the dealt hand and the player.
    if (distributeNode != nullptr) distributeNode->setBattleDeck(player->getDeck());
    setResurrecting(player->getVital() == "resurrecting");
}

void BattlePlayerLayer::setName(std::string name) {
    if (nameLabel != nullptr) nameLabel->setString(name);
}

void BattlePlayerLayer::setLv(int lv) {
    if (lvLabel != nullptr) lvLabel->setString(std::to_string(lv));
}

void BattlePlayerLayer::setHpAndHpMax(int value, int maximum) {
    if (hpLabel != nullptr) {
        // Two ints of at most 11 characters each, the slash and the terminator need 24 bytes, so
        // 32 are enough.
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", value, maximum);
        hpLabel->setString(text);
    }
    // The bar works in percent: 45 of 120 gives 37.5. With a maximum of zero or less it keeps its
    // position, while the label and the stored values still change.
    if (maximum > 0) updateHpBar(static_cast<float>(value) * 100.0f / static_cast<float>(maximum));
    hp = value;
    hpMax = maximum;
}

// --- The turn ----------------------------------------------------------------------------------------

void BattlePlayerLayer::startDistributeAnimation(Battle::Hand dealt, BattlePlayer* player) {
    setActive(true);
    runCCBAnimation("distribute0");
    // Must come before the loop below, because setHand makes the icons opaque and they have to be
    // transparent while the cards are dealt.
    setHand(dealt);
    for (BattleLargeIcon* icon : hand) {
        if (icon != nullptr) icon->setOpacity(0);
    }
    selectedHand = 0;
    setVisibleIfAny(roulette, false);
    // Touches are switched on by this delayed call too, so the player cannot choose a unit while
    // the deal has just begun.
    scheduleOnce([this](float dt) { showPlayerSelectAnimation(dt); }, kPromptDelaySeconds, kPromptKey);
    if (distributeNode != nullptr) distributeNode->startDistributeAnimation(dealt, player);
}

// Ends the hidden phase begun by startDistributeAnimation: icons become opaque, leave skill mode
// and show their unit's buff, if the slot holds a unit.
void BattlePlayerLayer::onShineMax() {
    for (BattleLargeIcon* icon : hand) {
        if (icon == nullptr) continue;
        icon->setOpacity(255);
        icon->setSkillInvokeMode(false);
        if (BattleKiv* unit = icon->getKiv()) icon->showBuffEffect(unit->getBuff().getBuffType());
    }
}

void BattlePlayerLayer::setHand(Battle::Hand dealt) {
    // A new hand has no choice yet, which also keeps updateCombinationMark from marking a unit
    // until selectHand is called.
    userSelected = false;
    for (std::size_t slot = 0; slot < hand.size(); ++slot) {
        BattleLargeIcon* icon = hand[slot];
        if (icon == nullptr) continue;
        icon->setKiv(dealt[slot]);
        icon->setSelectionState(BattleLargeIcon::Neutral);
        icon->setSympathizeIconVisible(false);
        icon->setScale(1.0f);
        icon->setOpacity(255);
    }
}

void BattlePlayerLayer::selectHand(int chosen, bool withSkill) {
    // A slot outside the hand changes nothing, so the earlier choice and the prompt both stay.
    if (chosen < 0 || chosen >= static_cast<int>(hand.size())) return;
    for (int slot = 0; slot < static_cast<int>(hand.size()); ++slot) {
        BattleLargeIcon* icon = hand[static_cast<std::size_t>(slot)];
        if (icon == nullptr) continue;
        if (slot == chosen) {
            icon->setSelectionState(withSkill ? BattleLargeIcon::ChosenWithSkill : BattleLargeIcon::Chosen);
            // The chosen icon is lifted above its neighbours; the others are put back on the lower
            // level, which undoes an earlier choice.
            icon->setLocalZOrder(kChosenZOrder);
        } else {
            icon->setSelectionState(BattleLargeIcon::NotChosen);
            icon->setLocalZOrder(kOtherZOrder);
        }
    }
    // Kept for roll, which uses it to decide whether the rolled icon announces its skill.
    useSkill = withSkill;
    userSelected = true;
    selectedHand = chosen;
    hidePlayerSelectAnimation();
}

void BattlePlayerLayer::roll(int rolledSlot, int result, int grade, float duration) {
    setActive(true);
    // Drops any touch in progress before touches are disabled, since the handlers return early
    // from then on and would not reset the icons themselves.
    unpointAll();
    setTouchEnabled(false);
    if (monsterInfoPopup != nullptr) monsterInfoPopup->setKiv(nullptr);
    runCCBAnimation("startRoulette");
    for (int slot = 0; slot < static_cast<int>(hand.size()); ++slot) {
        BattleLargeIcon* icon = hand[static_cast<std::size_t>(slot)];
        if (icon == nullptr) continue;
        icon->setSkillInvokeMode(false);
        icon->setSelectionState(BattleLargeIcon::Neutral);
        if (slot == rolledSlot) {
            icon->setLocalZOrder(kChosenZOrder);
            if (useSkill) {
                // The flag is used up by this roll, so one choice announces the skill at most
                // once, and only when the result falls on the skill cell.
                useSkill = false;
                if (cellOf(result) == kSkillCell) icon->willUseSkill();
            }
        } else {
            icon->setLocalZOrder(kOtherZOrder);
            fadeAway(icon);
        }
    }
    BattleIcon* rolledIcon = getHandIcon(rolledSlot);
    if (roulette != nullptr) {
        // An empty or invalid slot clears the roulette's unit.
        roulette->setKiv(rolledIcon != nullptr ? rolledIcon->getKiv() : nullptr);
        // A -1 in either value means the result or the timing is not known yet: the roulette spins
        // on and no end is scheduled. Otherwise rolled runs after the same duration the roulette
        // takes to stop, with the grade captured now.
        if (result == -1 || duration == -1) {
            roulette->rollForever();
        } else {
            roulette->rollTo(result, duration);
            scheduleOnce([this, grade](float) { rolled(grade); }, duration, kRolledKey);
        }
    }
    hidePlayerSelectAnimation();
}

void BattlePlayerLayer::rolled(int grade) { showRolled(grade, BattleEffectNames::DICE_SHINE_DEME); }

void BattlePlayerLayer::rollToCombinationSkill() { rouletteToCombinationSkill(); }

void BattlePlayerLayer::rollForever() {
    if (roulette != nullptr) roulette->rollForever();
}

// Empties the panel of hand, roulette and yell points; name, level and hit points stay.
void BattlePlayerLayer::clean() {
    for (BattleLargeIcon* icon : hand) {
        if (icon == nullptr) continue;
        icon->setSelectionState(BattleLargeIcon::Neutral);
        icon->setVisible(false);
    }
    setVisibleIfAny(roulette, false);
    updateReceivedYellPoint(0);
}

void BattlePlayerLayer::dying() {
    setVisibleIfAny(roulette, false);
    runCCBAnimation("died");
}

void BattlePlayerLayer::setActive(bool active) { shadeHandAndRoulette(active); }

BattleCharacterLayer::HandIcons BattlePlayerLayer::getHandIcons() { return {hand[0], hand[1], hand[2]}; }

BattleIcon* BattlePlayerLayer::getHandIcon(int slot) {
    return slot >= 0 && slot < static_cast<int>(hand.size()) ? hand[static_cast<std::size_t>(slot)] : nullptr;
}

// --- Animations -----------------------------------------------------------------------------------

void BattlePlayerLayer::miss() { playMiss(); }

void BattlePlayerLayer::playRenkeiChanceAnimation(float) {
    playOneShot(BattleEffectNames::RENKEI_CHANCE_1P, kRenkeiChancePosition, kTopZOrder);
}

void BattlePlayerLayer::playSympathizeAnimation() {
    kiv::playSoundEffect(SoundNames::SE_KYOMEI, false);
    if (auto* sympathy = playOneShot(BattleEffectNames::KYOMEI_1P, kSympathyPosition, kTopZOrder)) {
        // The icon's sympathy mark waits for the animation to finish. onSectionEnd then reads
        // selectedHand at that moment, not the slot chosen when the animation began.
        sympathy->setOnEnd([this] { onSectionEnd(kSympathySectionId, kSection); });
    }
}

void BattlePlayerLayer::onSectionEnd(int id, const std::string&) {
    if (id != kSympathySectionId) return;
    if (selectedHand < 0 || selectedHand >= static_cast<int>(hand.size())) return;
    if (BattleLargeIcon* icon = hand[static_cast<std::size_t>(selectedHand)]) icon->setSympathizeIconVisible(true);
}

void BattlePlayerLayer::onTimeEvent(int, const std::string&, int) {}

void BattlePlayerLayer::playDecideAnimation() {
    if (selectedHand < 0 || selectedHand >= static_cast<int>(hand.size()) || hand[1] == nullptr) return;
    // The effect is placed on the middle icon whichever slot was selected, so hand[1] must exist
    // even when another slot is chosen.
    playOneShot(BattleEffectNames::SENTAKU_KANRYOU, hand[1]->getPosition(), kDecideZOrder);
}

void BattlePlayerLayer::playVorlAnimation() {}

void BattlePlayerLayer::darken(bool) {}

void BattlePlayerLayer::shake(float delay) { shakeAfter(delay); }

void BattlePlayerLayer::updateHpWithDelay(int value, float delay) { setHpAfter(value, delay); }

// Visits every icon, so marks no longer due are switched off as well. A mark needs all of these:
// show is set, the icon holds this very unit, its combination is enabled and the player has
// chosen. Returns whether at least one mark is visible; calling with show false clears them all.
bool BattlePlayerLayer::updateCombinationMark(kiv::Kiv* unit, bool show) {
    bool shown = false;
    for (BattleLargeIcon* icon : hand) {
        BattleKiv* held = icon != nullptr ? icon->getKiv() : nullptr;
        if (held == nullptr) continue;
        const bool mark = show && held == unit && held->isCombinationEnabled() && userSelected;
        icon->setCombinationMarkVisible(mark);
        shown = shown || mark;
    }
    return shown;
}

void BattlePlayerLayer::scaleUpIcon() { scaleUpRouletteIcon(); }

float BattlePlayerLayer::getYellPositionY() { return kYellOffsetY; }

void BattlePlayerLayer::showPlayerSelectAnimation(float) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    // Comes before the check below so that the player can choose even when the prompt is
    // suppressed or missing.
    setTouchEnabled(true);
    if (promptSuppressed || promptAnimation == nullptr) return;
    promptAnimation->playSection(kSection, true);
    promptAnimation->setVisible(true);
}

void BattlePlayerLayer::hidePlayerSelectAnimation() {
    if (promptAnimation == nullptr) return;
    promptAnimation->pause();
    promptAnimation->setVisible(false);
}

// --- Touches ----------------------------------------------------------------------------------------

void BattlePlayerLayer::setTouchEnabled(bool enabled) {
    // The handlers test this own copy of the flag, which also stops a touch that was already being
    // followed when touches are disabled.
    touchEnabled = enabled;
    BattleCharacterLayer::setTouchEnabled(enabled);
}

bool BattlePlayerLayer::isSkillInvokeMode() const {
    return skillHandleIcon != nullptr && skillHandleIcon->isSkillInvokeMode();
}

BattleLargeIcon* BattlePlayerLayer::iconUnder(engine::Touch* touch, bool* locked) const {
    BattleLargeIcon* touched = nullptr;
    for (BattleLargeIcon* icon : hand) {
        // Where icons overlap, the one in the highest slot wins.
        if (icon != nullptr && kiv::isTouchInside(icon, touch)) touched = icon;
    }
    // A locked icon is reported through the flag and returned as null, which lets a caller tell it
    // from empty space.
    if (locked != nullptr) *locked = touched != nullptr && touched->isLocked();
    return touched != nullptr && touched->isLocked() ? nullptr : touched;
}

void BattlePlayerLayer::updatePointedHand(engine::Touch* touch) {
    bool locked = false;
    BattleLargeIcon* touched = iconUnder(touch, &locked);
    // Over a locked icon nothing changes: the icon pointed at before stays pointed at.
    if (locked) return;
    // Has to run before pointedIcon is updated at the end, since it compares the two to find which
    // icon to restore and which to press.
    pointAt(touched);
    // Moving onto empty space keeps the flick with its icon, so the finger may leave the icon
    // during the flick; only another unlocked icon takes it over.
    if (skillHandleIcon != nullptr && touched != nullptr && touched != skillHandleIcon) handOverSkillHandle(touched);
    pointedIcon = touched;
}

void BattlePlayerLayer::pointAt(BattleLargeIcon* touched) {
    if (touched == pointedIcon) return;
    if (pointedIcon != nullptr) {
        // The running press is stopped by its tag first, or it would go on shrinking the icon
        // after the scale is set back to 1.
        pointedIcon->stopActionByTag(kPointedScaleTag);
        pointedIcon->setScale(1.0f);
    }
    if (touched != nullptr) {
        engine::Action* press = engine::ScaleTo::create(kPointSeconds, kPointedScale);
        press->setTag(kPointedScaleTag);
        touched->runAction(press);
    }
}

// The finger moved onto another icon while a flick was possible: the flick follows it when that
// unit's skill is ready too, and is lost otherwise.
void BattlePlayerLayer::handOverSkillHandle(BattleLargeIcon* touched) {
    skillHandleIcon = touched->setSkillInvokeMode(true) ? touched : nullptr;
    for (BattleLargeIcon* icon : hand) {
        if (icon != nullptr && icon != touched) icon->setSkillInvokeMode(false);
    }
}

bool BattlePlayerLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touchEnabled) return false;
    updatePointedHand(touch);
    if (pointedIcon != nullptr) pointedIcon->setSkillInvokeMode(false);
    skillHandleMode = true;
    skillHandleIcon = pointedIcon;
    // A touch that hits no usable icon is not claimed, so its moves and its end are not delivered
    // here.
    if (skillHandleIcon == nullptr) return false;
    // The icon is kept as the flick's icon even if skill mode does not come on; onTouchMoved and
    // onTouchEnded ask the icon itself before treating the gesture as a flick.
    skillHandleIcon->setSkillInvokeMode(true);
    // Only a touch this panel follows may open the popup: one it does not claim never ends here,
    // and would leave the popup's mode on for the next touch.
    scheduleOnce([this](float dt) { enableUnitInfoPopup(dt); }, kUnitInfoDelaySeconds, kUnitInfoKey);
    return true;
}

void BattlePlayerLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!touchEnabled) return;
    updatePointedHand(touch);
    if (skillHandleMode && skillHandleIcon != nullptr && skillHandleIcon->isSkillInvokeMode()) {
        // The slider follows the vertical distance since the last event: moving from y 200 to y
        // 212 adds 12, and moving back subtracts.
        skillHandleIcon->addSkillSliderPosition(touch->getLocation().y - touch->getPreviousLocation().y);
    }
    // Once the popup mode is on, the popup follows the finger from unit to unit and fades out
    // between icons, though the mode itself stays on.
    if (unitInfoMode && monsterInfoPopup != nullptr) {
        monsterInfoPopup->setKiv(pointedIcon != nullptr ? pointedIcon->getKiv() : nullptr);
    }
}

bool BattlePlayerLayer::popupShowsUnit() const { return monsterInfoPopup != nullptr && monsterInfoPopup->getKiv() != nullptr; }

// Decides what the gesture meant. If the popup shows a unit, the touch was for reading and selects
// nothing. Otherwise a completed flick selects its icon with the skill, wherever the finger is
// now, and failing that the unlocked icon under the finger is selected without it. The delegate
// receives the slot from the icon's tag.
void BattlePlayerLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touchEnabled) return;
    if (!popupShowsUnit()) {
        if (skillHandleIcon != nullptr && skillHandleIcon->isSkillInvoked()) {
            kiv::playSoundEffect(SoundNames::SE_YES, false);
            if (delegate != nullptr) delegate->selectHand(skillHandleIcon->getTag(), true);
        } else if (BattleLargeIcon* released = iconUnder(touch, nullptr)) {
            kiv::playSoundEffect(SoundNames::SE_YES, false);
            if (delegate != nullptr) delegate->selectHand(released->getTag(), false);
        }
    }
    // Must be last, because it clears the flick icon and the popup's unit that the decision above
    // depends on.
    endTouch();
}

void BattlePlayerLayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    if (!touchEnabled) return;
    endTouch();
}

void BattlePlayerLayer::endTouch() {
    // A short tap ends before the delay is over; without this the popup mode would come on after
    // the finger has gone.
    unschedule(kUnitInfoKey);
    skillHandleMode = false;
    hideUnitInfoPopup();
}

void BattlePlayerLayer::enableUnitInfoPopup(float) {
    // Set even when the finger is between icons, so that sliding onto a unit afterwards opens the
    // popup through onTouchMoved.
    unitInfoMode = true;
    if (monsterInfoPopup != nullptr) monsterInfoPopup->setKiv(pointedIcon != nullptr ? pointedIcon->getKiv() : nullptr);
}

void BattlePlayerLayer::hideUnitInfoPopup() {
    unitInfoMode = false;
    unpointAll();
}

void BattlePlayerLayer::unpointAll() {
    pointedIcon = nullptr;
    skillHandleIcon = nullptr;
    // Resets every icon rather than only the pointed one, as the flick's icon can be a different
    // one once the finger has left it.
    for (BattleLargeIcon* icon : hand) {
        if (icon == nullptr) continue;
        icon->stopActionByTag(kPointedScaleTag);
        icon->setScale(1.0f);
        icon->setSkillInvokeMode(false);
    }
    // A null unit makes the popup fade out, so roll and the end of a touch both close it through
    // here.
    if (monsterInfoPopup != nullptr) monsterInfoPopup->setKiv(nullptr);
}
