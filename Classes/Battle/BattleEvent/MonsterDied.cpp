/*
 * Plays out an enemy's death from one event, in a single pass of update. The enemy named by "died"
 * is put into its death first, then a boss also shakes the background, and a positive "drop" sends
 * a flying drop across the battle view. The boss path and the drop are tied by a delay, so that a
 * boss's drop waits until the shake has run. The enemy's sight marks are hidden last, whether or
 * not anything dropped.
 */
#include "Classes/Battle/BattleEvent/MonsterDied.h"

#include <vector>

#include "Classes/Battle/BattleBGLayer.h"
#include "Classes/Battle/BattleDropAnimationNode.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleTargetMark.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

namespace {

// Longer than the shake, whose steps add up to about 2.3 seconds, so a boss's drop starts on a
// background that is already still.
constexpr float kBossDropDelaySeconds = 2.6f;
constexpr float kDropZOrder = 60;
constexpr float kDropEndX = 472;
constexpr float kDropEndBelowTop = 60;

// The background's shake of a boss's death: (seconds, x, y) moves to its place plus the offset,
// and pauses where the offset is absent.
struct Move {
    float seconds;
    float x;
    float y;
    bool wait;
};
constexpr Move move(float seconds, float x, float y) { return {seconds, x, y, false}; }
constexpr Move wait(float seconds) { return {seconds, 0, 0, true}; }

// Offsets count from the resting place, not from the step before: (7, -3) followed by (0, -2)
// moves 7 left and 1 up. The last entry must stay (0, 0), or the background would be left
// displaced.
const std::vector<Move> kBossShake = {
    wait(1.4333),          move(0.0167, -5, -5), wait(0.0167),         move(0.0166, 0, 0),   move(0.0334, -2, 0),
    wait(0.05),            move(0.0333, 3, 0),   wait(0.0333),         move(0.0334, -1, 0),  move(0.0333, 7, -3),
    move(0.0333, 0, -2),   wait(0.0667),         move(0.0333, 0, 0),   move(0.0167, 5, 0),   move(0.0333, 0, -3),
    wait(0.0167),          move(0.0167, 3, -2),  move(0.0333, 0, 0),   move(0.0333, 7, -2),  move(0.05, -1, 0),
    move(0.0334, 7, -3),   move(0.0333, 0, -2),  move(0.0333, 7, -2),  move(0.0334, 0, -2),  move(0.0333, 5, -2),
    wait(0.0333),          move(0.0167, -1, -3), move(0.0333, 3, -2),  move(0.0167, 0, 0),
};

}  // namespace

MonsterDied* MonsterDied::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<MonsterDied>(view, controller, event);
}

void MonsterDied::update(float) {
    if (event == nullptr || event->getNumber("died") == nullptr) return;
    const int died = event->intValue("died");
    // The index comes from event data, so it is checked against the enemy count before a node is
    // fetched and used without a null check.
    if (died < 0 || died >= getEnemyNodeSize()) return;
    BattleEnemyNode* node = getEnemyNode(died);
    node->died();
    float delay = 0;
    if (node->isBoss()) {
        bgMoveWhenBossDied();
        delay = kBossDropDelaySeconds;
    }
    const int drop = event->intValue("drop");
    if (drop > 0) {
        // The anchor point is in the enemy's own space; going through world space gives the same
        // spot in the view's space, where the flight is added.
        const engine::Vec2 start = view->convertToNodeSpace(node->convertToWorldSpace(node->getAnchorPointInPoints()));
        const engine::Vec2 end(kDropEndX, view->getContentSize().height - kDropEndBelowTop);
        BattleDropAnimationNode* flight = BattleDropAnimationNode::create(view, start, end, drop);
        view->addChild(flight, kDropZOrder);
        // An ordinary enemy has a delay of 0, so its drop flies without a wait.
        flight->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                   engine::CallFunc::create([flight] { flight->play(); })));
    }
    if (node->getTargetMark() != nullptr) node->getTargetMark()->setAllSightInvisible();
}

void MonsterDied::bgMoveWhenBossDied() {
    engine::Node* background = view != nullptr ? view->getBackgroundLayer() : nullptr;
    if (background == nullptr) return;
    // Read once before the moves begin, so that every step is measured from the same place.
    const engine::Vec2 place = background->getPosition();
    std::vector<engine::FiniteTimeAction*> steps;
    for (const Move& step : kBossShake) {
        steps.push_back(step.wait ? static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(step.seconds))
                                  : engine::MoveTo::create(step.seconds, place + engine::Vec2(step.x, step.y)));
    }
    background->runAction(engine::Sequence::create(steps));
}

}  // namespace BattleEvent
