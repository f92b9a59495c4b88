/*
 * Turns the screen over to the stage-clear effect: the effect node is added to the battle view and
 * played, then the menu page, its button and the yell panel are shut. Each piece is checked on its
 * own, so a missing one does not keep the rest from being handled.
 */
#include "Classes/Battle/BattleEvent/StageClear.h"

#include <climits>

#include "Classes/Battle/BattleEvent/StageClearEffectNode.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattleYellLayer.h"
#include "engine/ui/ControlButton.h"

namespace BattleEvent {
namespace {

constexpr float kEffectX = 320;
constexpr float kEffectY = 740;

}  // namespace

EventHandler* StageClear::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<StageClear>(view, controller, event);
}

void StageClear::update(float) {
    if (view == nullptr) return;
    if (StageClearEffectNode* effect = StageClearEffectNode::create()) {
        effect->setPosition(kEffectX, kEffectY);
        // INT_MAX is the highest local z-order there is, so no sibling in the view can be given a
        // higher one.
        view->addChild(effect, INT_MAX);
        effect->play();
    }
    if (BattleMenuLayer* menu = view->getMenuLayer()) {
        menu->setVisible(false);
        menu->setEnabled(false);
    }
    if (engine::ControlButton* menuButton = view->getMenuButton()) menuButton->setEnabled(false);
    if (BattleYellLayer* yell = view->getYellLayer()) {
        yell->setYellEnabled(false);
        yell->close();
    }
}

}  // namespace BattleEvent
