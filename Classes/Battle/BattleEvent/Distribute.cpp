/*
 * Deals a new turn's hands and prepares the player's choices. Cooldowns and hands are written to
 * the model first, because the deal animation, the combination flags and the hints read from it.
 * The combination flags, kept by server index, then decide which panels get a delayed chance
 * animation and feed the hints. Two hint lists come out of it: one for the ticker now and one
 * stored in the controller for after a selection.
 */
#include "Classes/Battle/BattleEvent/Distribute.h"

#include <string>
#include <vector>

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEvent/Participants.h"
#include "Classes/Battle/BattleEvent/WaveEnemies.h"
#include "Classes/Battle/FrameNumbers.h"
#include "Classes/Battle/BattleFellowLayer.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleKivDistributeNode.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattlePlayerLayer.h"
#include "Classes/Battle/BattleTicker.h"
#include "Classes/KivUtils.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"

namespace BattleEvent {
namespace {

constexpr int kDeckSlots = 6;

}  // namespace

EventHandler* Distribute::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Distribute>(view, controller, event);
}

bool Distribute::isArrayIncludeTrue(const engine::Array* array) {
    if (array == nullptr) return false;
    for (std::size_t i = 0; i < array->count(); ++i) {
        if (const engine::Bool* flag = array->getBool(i); flag != nullptr && flag->getValue()) return true;
    }
    return false;
}

// Each entry is a table of participant by hand slot, and counts only if the local player has a
// true slot in it. With the local player at 1, rows (f,t,f), (t,f,f) and two of all false enable
// slot 1 of participant 0 and slot 0 of participant 1, and return t, t, f, f. Results add up over
// the entries, as flags are only ever set to true here.
std::array<bool, 4> Distribute::combinable(const engine::Dictionary* combinations) {
    std::array<bool, 4> flags{};
    if (combinations == nullptr || view == nullptr || controller == nullptr) return flags;
    const int mine = view->getPlayerIndexFromClientOrder(0);
    for (const engine::Dictionary::Entry& entry : *combinations) {
        const auto* perPlayer = dynamic_cast<const engine::Array*>(entry.second);
        // A negative local index must be caught before the cast, which would turn it into a huge
        // position.
        if (perPlayer == nullptr || mine < 0 || !isArrayIncludeTrue(perPlayer->getArray(static_cast<std::size_t>(mine)))) {
            continue;
        }
        for (int index = 0; index < BattleController::kParticipants; ++index) {
            const engine::Array* hand = perPlayer->getArray(static_cast<std::size_t>(index));
            BattlePlayer* participant = controller->getPlayer(index);
            if (hand == nullptr || participant == nullptr) continue;
            for (int slot = 0; slot < 3; ++slot) {
                const engine::Bool* flag = hand->getBool(static_cast<std::size_t>(slot));
                if (flag == nullptr || !flag->getValue()) continue;
                participant->setEnableCombiSkillForHand(slot, true);
                flags[static_cast<std::size_t>(index)] = true;
            }
        }
    }
    return flags;
}

void Distribute::updateCooldowns() {
    const engine::Array* from = event->getArray("cooldown_from");
    const engine::Array* to = event->getArray("cooldown_to");
    if (from == nullptr || to == nullptr) return;
    for (int index = 0; index < BattleController::kParticipants; ++index) {
        const engine::Array* before = from->getArray(static_cast<std::size_t>(index));
        const engine::Array* after = to->getArray(static_cast<std::size_t>(index));
        BattlePlayer* participant = controller->getPlayer(index);
        if (before == nullptr || after == nullptr || participant == nullptr) continue;
        const std::vector<BattleKiv*> deck = participant->getDeck();
        // Bounded by the six slots, the deck and the event's list, whichever is shortest; a
        // missing value keeps the unit's cooldown.
        for (std::size_t slot = 0; slot < kDeckSlots && slot < deck.size() && slot < after->count(); ++slot) {
            if (deck[slot] != nullptr && after->getNumber(slot) != nullptr) deck[slot]->setCooldown(after->intValue(slot));
        }
        BattlePlayerLayer* local = view->getLocalPanel();
        // Units take the final value at once for all participants, while the change from old to
        // new is animated on the local panel only.
        if (local != nullptr && view->getPanelOfPlayerIndex(index) == local && local->getDistributeNode() != nullptr) {
            local->getDistributeNode()->startSkillCooldownAnimation(kiv::intVectorFromCCArray(before, 0),
                                                                   kiv::intVectorFromCCArray(after, 0));
        }
    }
}

void Distribute::update(float) {
    if (view == nullptr || controller == nullptr || event == nullptr) return;
    updateCooldowns();
    // Must precede the deal animation below, which is given each participant's hand from the
    // model.
    controller->updateHands(event->getArray("hands"));
    forEachSeat(view, controller, [](int, BattlePlayer* participant, BattleCharacterLayer* panel) {
        if (isLiving(participant)) panel->startDistributeAnimation(participant->getHand(), participant);
    });
    WaveEnemies::setTargetEnabled(view, true);
    const std::array<bool, 4> flags = combinable(event->getDictionary("combinable"));
    const float interval = static_cast<float>(kiv::battle::FrameNumbers::seconds(event->getNumber("interval")));
    forEachSeat(view, controller, [&](int index, BattlePlayer* participant, BattleCharacterLayer* panel) {
        if (!isAlive(participant) || !flags[static_cast<std::size_t>(index)]) return;
        // Capturing the panel by value matters, as this runs after the interval, when the
        // references of the outer lambda are gone.
        panel->scheduleOnce([panel](float dt) { panel->playRenkeiChanceAnimation(dt); }, interval, kChanceKey);
    });
    // Starts at 1 because client order 0 is the local player, whose panel is not a fellow's.
    for (int order = 1; order < BattleLayer::kPanels; ++order) {
        if (BattleFellowLayer* fellow = view->getFellowPanel(order)) fellow->hideDeckIcons();
    }
    showHints(flags);
}

void Distribute::showHints(const std::array<bool, 4>& flags) {
    std::vector<std::string> hints;
    for (const kiv::battle::BattleEnemy& enemy : controller->getEnemies()) {
        // One enemy with a cooldown of 1 or less is enough, and the break keeps the hint from
        // repeating for others.
        if (enemy.getCooldown() <= 1) {
            hints.push_back(kDefenceHint);
            break;
        }
    }
    const BattlePlayer* me = view->getPlayerFromClientOrder(0);
    // Halving as a double keeps odd maxima exact: with a maximum of 99, hp 49 is below 49.5 and
    // gives the hint, while 50 of 100 does not.
    if (me != nullptr && static_cast<double>(me->getHp()) < static_cast<double>(me->getHpMax()) / 2.0) {
        hints.push_back(kHealHint);
    }
    if (flags[0]) hints.push_back(kCombinationHint);

    // Copied before the skill or choose hint is added, since those are for a player who has yet to
    // select. This list ends with the decide and reselect hints instead.
    std::vector<std::string> afterSelect = hints;
    afterSelect.push_back(kDecideHint);
    afterSelect.push_back(kReselectHint);
    controller->setTickerMessagesAfterSelect(afterSelect);

    bool skillReady = false;
    for (int slot = 0; me != nullptr && slot < 3; ++slot) {
        const BattleKiv* unit = me->getKivFromHand(slot);
        // A maximum cooldown of 0 does not count as a ready skill, even though the current
        // cooldown is 0 as well.
        if (unit != nullptr && unit->getMaxCooldown() != 0 && unit->getCooldown() == 0) skillReady = true;
    }
    // Exactly one of the two is added, so the ticker has at least one message.
    hints.push_back(skillReady ? kSkillHint : kChooseHint);
    BattlePlayerLayer* local = view->getLocalPanel();
    if (local != nullptr && local->getTicker() != nullptr) local->getTicker()->setMessages(hints);
}

}  // namespace BattleEvent
