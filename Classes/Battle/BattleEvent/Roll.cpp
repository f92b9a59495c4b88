/*
 * Turns the server's roll results into spinning reels. update first stores the new hands and shows
 * them on the living participants' panels, then closeChoosing shuts down what belonged to the
 * choosing phase, and rollReels sets the reels going. Hands must be updated before the reels,
 * since each rolled unit is looked up in its participant's hand. Afterwards the unit popup, enemy
 * targeting and skip button are turned off.
 */
#include "Classes/Battle/BattleEvent/Roll.h"

#include <array>

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEvent/Participants.h"
#include "Classes/Battle/BattleEvent/WaveEnemies.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleKivDistributeNode.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMonsterInfoPopup.h"
#include "Classes/Battle/BattlePlayerLayer.h"
#include "Classes/Battle/BattleTicker.h"
#include "Classes/Battle/BattleYellLayer.h"
#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ControlButton.h"

namespace BattleEvent {
namespace {

constexpr int kMissAction = 6;
constexpr int kReelOffset = 16;
constexpr int kCellsPerSlot = 8;

// One reel to stop: who rolls what.
struct RollSlot {
    // Null marks an empty slot, which the stopping loop skips.
    BattleCharacterLayer* panel = nullptr;
    BattlePlayer* participant = nullptr;
    BattleKiv* unit = nullptr;
    int handSlot = 0;
    // From 0 to 6 once stored: -1 in the event has become kMissAction.
    int action = 0;
    int grade = 0;
};

}  // namespace

EventHandler* Roll::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Roll>(view, controller, event);
}

void Roll::update(float) {
    if (view == nullptr || controller == nullptr || event == nullptr) return;
    const engine::Array* rolls = event->getArray("rolls");
    if (rolls == nullptr) return;
    BattlePlayerLayer* local = view->getLocalPanel();
    if (local != nullptr && local->getTicker() != nullptr) {
        local->getTicker()->setMessages({kVorlHint, kYellHint, kCombinationHint});
    }
    controller->updateHands(event->getArray("hands"));
    forEachSeat(view, controller, [local](int, BattlePlayer* participant, BattleCharacterLayer* panel) {
        // Stricter than the test in rollReels: here the vital state must be exactly "living",
        // while a reel needs hit points above 0 and a state other than dead.
        if (!isLiving(participant)) return;
        panel->runCCBAnimation("distributed");
        panel->setHand(participant->getHand());
        if (panel == local && local->getDistributeNode() != nullptr) local->getDistributeNode()->hideAllIcon(0);
    });
    closeChoosing();
    rollReels(rolls);
    if (BattleMonsterInfoPopup* unitPopup = view->getMonsterInfoPopup()) unitPopup->setVisible(false);
    WaveEnemies::setTargetEnabled(view, false);
    if (local != nullptr && local->getSkipButton() != nullptr) local->getSkipButton()->setEnabled(false);
}

// Needs a view, which update has checked. Unscheduling by key stops the pending hurry-up callback,
// so it cannot fire once the reels are rolling.
void Roll::closeChoosing() {
    if (engine::SamNode* timer = view->getTimerAnimation()) timer->runAction(engine::ScaleTo::create(kTimerShrinkSeconds, 0));
    if (engine::SamNode* hurryUp = view->getHurryUpAnimation()) hurryUp->setVisible(false);
    view->unschedule(BattleLayer::kHurryUpKey);
    if (BattleYellLayer* yell = view->getYellLayer()) {
        yell->setYellEnabled(false);
        yell->close();
    }
    view->hideAllCombinationMarks();
}

// Works in two passes. The first checks the rolls in server order and files them by place on the
// screen; the second starts them in stopping order. One pass could not do this, as the two orders
// differ.
void Roll::rollReels(const engine::Array* rolls) {
    std::array<RollSlot, 4> slots{};
    for (int index = 0; index < BattleController::kParticipants; ++index) {
        const engine::Dictionary* roll = rolls->getDictionary(static_cast<std::size_t>(index));
        if (roll == nullptr || roll->getNumber("kiv") == nullptr || roll->getNumber("action") == nullptr) continue;
        const int handSlot = roll->intValue("kiv");
        const int action = roll->intValue("action");
        BattlePlayer* participant = controller->getPlayer(index);
        // A hand has slots 0 to 2, and an action is 0 to 5 or -1 for a miss.
        if (handSlot < 0 || handSlot > 2 || action < -1 || action > 5 || !isAlive(participant)) continue;
        BattleKiv* unit = participant->getKivFromHand(handSlot);
        const int order = view->getPlayerOrderFromPlayerIndex(index);
        BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index);
        if (unit == nullptr || order < 0 || panel == nullptr) continue;
        unit->setBlindStatus(roll->getArray("blind_indexes"));
        // The client order is reversed: order 3 goes to slot 0 and stops first, order 0 goes to
        // slot 3 and stops last.
        slots[static_cast<std::size_t>(3 - order)] = {panel, participant, unit, handSlot, action == -1 ? kMissAction : action,
                                                      roll->intValue("grade", 0)};
    }
    kiv::playSoundEffect(SoundNames::SE_ROLL, false);
    float stopsAt = kFirstStop;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const RollSlot& slot = slots[k];
        if (slot.panel == nullptr) continue;
        slot.participant->setRolledKiv(slot.unit);
        slot.participant->setRolledKivActionIndex(slot.action);
        // Later slots travel 8 more cells each, so that they spin longer. Action 2 in slot 1 gives
        // 2 + 16 + 8 = 26; a miss in slot 0 gives 6 + 16 = 22.
        slot.panel->roll(slot.handSlot, slot.action + kReelOffset + kCellsPerSlot * static_cast<int>(k), slot.grade, stopsAt);
        // Time advances only for filled slots. With slots 0 and 2 filled, the second reel stops
        // one gap after the first, though its distance still counts slot 2 and adds 16 cells.
        stopsAt += kStopGap;
    }
}

}  // namespace BattleEvent
