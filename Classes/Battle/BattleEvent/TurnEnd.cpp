/*
 * Brings the seats from the finished turn back to the state between turns. Roulettes, deal row and
 * deck icons are handled for living participants, while the guard and yell points go to the panels
 * whether or not their participant is alive. The local player sits at client order 0 and is
 * treated apart from the fellows, who start at order 1.
 */
#include "Classes/Battle/BattleEvent/TurnEnd.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEvent/Participants.h"
#include "Classes/Battle/BattleFellowLayer.h"
#include "Classes/Battle/BattleKivDistributeNode.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattlePlayerLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Dictionary.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/SpriteFrameCache.h"

namespace BattleEvent {
namespace {

constexpr const char* kSkipSheet = "Battle/battle_skip_141_56.plist";
constexpr const char* kSkipDisabledFrame = "sentaku_kanryou_btn_141x56_disable.png";
constexpr float kDeckReturnDelay = 0.3f;

}  // namespace

EventHandler* TurnEnd::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<TurnEnd>(view, controller, event);
}

void TurnEnd::update(float) {
    if (view == nullptr || controller == nullptr || event == nullptr) return;
    forEachSeat(view, controller, [](int, BattlePlayer* participant, BattleCharacterLayer* panel) {
        if (isAlive(participant)) panel->closeRoulette();
    });
    BattlePlayerLayer* local = view->getLocalPanel();
    // The sheet must be in the cache before the disabled frame is looked up by name below.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSkipSheet);
    if (local != nullptr && local->getSkipButton() != nullptr) {
        if (engine::Scale9Sprite* disabled = engine::Scale9Sprite::createWithSpriteFrameName(kSkipDisabledFrame)) {
            local->getSkipButton()->setBackgroundSpriteForState(disabled, engine::Control::State::DISABLED);
        }
    }
    // Client order 0 is the local player; a dead one gets no deal row back.
    if (local != nullptr && local->getDistributeNode() != nullptr && isAlive(view->getPlayerFromClientOrder(0))) {
        BattleKivDistributeNode* deal = local->getDistributeNode();
        // The delay runs on the deal node itself, so the callback goes with the node and cannot
        // fire on one already destroyed.
        deal->runAction(engine::Sequence::create(engine::DelayTime::create(kDeckReturnDelay),
                                                 engine::CallFunc::create([deal] { deal->startAppearAnimation(); })));
    }
    // Starts at 1 because order 0 is the local panel, whose deal row was handled above.
    for (int order = 1; order < BattleLayer::kPanels; ++order) {
        BattleFellowLayer* fellow = view->getFellowPanel(order);
        BattlePlayer* participant = view->getPlayerFromClientOrder(order);
        if (fellow != nullptr && isAlive(participant)) fellow->showDeckIcons(participant->getDeck());
    }
    // The presence of the key is tested apart from its value, so a sent guard of 0 is applied
    // while a missing one leaves the panels as they are.
    const bool hasGuard = event->getNumber("guard") != nullptr;
    const int guard = event->intValue("guard");
    forEachPanel(view, [&](BattleCharacterLayer* panel) {
        if (hasGuard) panel->setGuard(guard);
        // Reset with or without a guard in the event.
        panel->updateReceivedYellPoint(0);
    });
}

}  // namespace BattleEvent
