/*
 * Drives the roulette window around the reel. After loading, setKiv fills the reel from a unit;
 * rollTo then resets and spins it to a result, or rollForever keeps it turning. runFlashEffect
 * plays the bounce and the flash, and the flash's section end comes back through onSectionEnd to
 * hide it. Small mode is handed to the reel in setKiv, so it must be chosen before that call.
 */
#include "Classes/Battle/BattleRouletteLayer.h"

#include "Classes/Action.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleRouletteContainer.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSection = "motion_start";
constexpr float kGrownScale = 1.3f;
constexpr float kGrowSeconds = 0.03f;
constexpr float kHoldSeconds = 0.433f;
constexpr float kBackSeconds = 0.216f;
constexpr float kStepLeft = -40;
constexpr float kSmallStepLeft = -25;
// The unit's actions fill cells 0 to 5; cells 6 and 7 are filled by the two skill overloads of
// setAction.
constexpr int kActionCells = 6;

void setVisibleIfAny(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

BattleRouletteLayer* BattleRouletteLayer::create() { return engine::create<BattleRouletteLayer>(); }

bool BattleRouletteLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "frame") return (frame = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "skillFrame") return (skillFrame = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "combinationSkillFrame") {
        return (combinationSkillFrame = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    }
    if (memberName == "scroll") return (scroll = dynamic_cast<engine::ScrollView*>(node)) != nullptr;
    return false;
}

void BattleRouletteLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, frame, "frame");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, skillFrame, "skillFrame");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, combinationSkillFrame, "combinationSkillFrame");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, scroll, "scroll");
    if (scroll != nullptr) {
        // The reel is moved by actions alone, so dragging by the player is turned off.
        scroll->setTouchEnabled(false);
        // The reel is not assigned by name but taken from the scroll view, so it stays null if the
        // scroll view is missing or holds another type.
        container = dynamic_cast<BattleRouletteContainer*>(scroll->getContainer());
    }
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, container, "scroll.container");
    // Lifts the frame above siblings at the default order 0, so the reel passes behind it.
    if (frame != nullptr) frame->setLocalZOrder(1);
}

void BattleRouletteLayer::setKiv(BattleKiv* unit) {
    // A non-null container was taken from scroll, so this test covers the use of scroll below too.
    if (unit == nullptr || container == nullptr) return;
    // Cells copy the flag while they are filled, so it goes in before the first setAction.
    container->setSmall(small);
    // Just the resting look: rollTo's reset puts the reel back at y 0.
    scroll->setContentOffset(engine::Vec2(0, -container->getCellSize().height / 2), false);
    for (int slot = 0; slot < kActionCells; ++slot) {
        if (unit->isActionBlindedAtIndex(slot)) {
            // Apart from the name, the slot shows what a default Action holds, so the real action
            // stays hidden.
            kiv::Action miss;
            miss.name = kMissName;
            container->setAction(miss, slot);
        } else {
            container->setAction(unit->getAction(slot), slot);
        }
    }
    container->setAction(unit->getSkill());
    container->setAction(unit->getCombinationSkill());
}

void BattleRouletteLayer::rollTo(int result, float duration) {
    // Same folding as in the reel: 14 gives 6 and shows the skill frame, -1 gives 7 and shows the
    // combination skill frame.
    const int cell = ((result % BattleRouletteContainer::kCells) + BattleRouletteContainer::kCells) %
                     BattleRouletteContainer::kCells;
    // The frames switch as the spin starts, not when the reel lands.
    setVisibleIfAny(skillFrame, cell == BattleRouletteContainer::kSkillCell);
    setVisibleIfAny(combinationSkillFrame, cell == BattleRouletteContainer::kCombinationSkillCell);
    if (container == nullptr) return;
    // rotate moves relative to y 0, so the reel must be lined up first; this also ends an endless
    // roll.
    container->reset();
    container->rotate(result, duration);
}

void BattleRouletteLayer::rollForever() {
    if (container != nullptr) container->rollForever();
}

void BattleRouletteLayer::setFrame(engine::SpriteFrame* spriteFrame) {
    if (frame != nullptr && spriteFrame != nullptr) frame->setSpriteFrame(spriteFrame);
}

void BattleRouletteLayer::scaleUpIcon() {
    if (container != nullptr) container->scaleUpCell();
}

void BattleRouletteLayer::scaleUp() {
    // Read before the step left, as this is where the window returns. Call scaleUp while the
    // window is at rest, or the shifted place becomes the new rest position.
    const engine::Vec2 before = getPosition();
    scaleUpIcon();
    // The bounce lasts 0.03 + 0.433 + 0.216 = 0.679 s.
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kGrowSeconds, kGrownScale),
                              engine::MoveBy::create(kGrowSeconds, engine::Vec2(small ? kSmallStepLeft : kStepLeft, 0))),
        engine::DelayTime::create(kHoldSeconds),
        engine::Spawn::create(engine::ScaleTo::create(kBackSeconds, 1.0f), engine::MoveTo::create(kBackSeconds, before))));
}

void BattleRouletteLayer::setColor(const engine::Color3B& color) {
    engine::Layer::setColor(color);
    for (engine::Node* child : getChildren()) child->setColor(color);
    // The reel sits inside the scroll view, not among the direct children, so it gets its own call
    // and cascades the colour to its cells.
    if (container != nullptr) container->setColor(color);
}

void BattleRouletteLayer::assignFlashEffect(const std::string& file) {
    // Drops the previous flash so that repeated calls do not stack nodes.
    if (flash != nullptr) flash->removeFromParent();
    // Passing this makes the window the listener that hears when the section ends.
    flash = kiv::createSuperAnimNodeFromFile(file, 0, this);
    flash->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    flash->setPosition(size.width / 2, size.height / 2);
    // Stays hidden until runFlashEffect shows it.
    flash->setVisible(false);
    addChild(flash, kTopZOrder);
}

void BattleRouletteLayer::runFlashEffect() {
    // The bounce comes before the null test, so it runs even when no flash was assigned.
    scaleUp();
    if (flash == nullptr) return;
    flash->setVisible(true);
    flash->playSection(kSection);
}

void BattleRouletteLayer::onSectionEnd(int, const std::string&) {
    if (flash == nullptr) return;
    // Pauses and hides the node but keeps it, so the next runFlashEffect can play it again.
    flash->pause();
    flash->setVisible(false);
}

// Time events inside the flash need no reaction.
void BattleRouletteLayer::onTimeEvent(int, const std::string&, int) {}
