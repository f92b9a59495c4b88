/*
 * Shows during the hand selection that a participant has confirmed. Another participant's decision
 * plays an animation on its panel and updates the combination marks.
 */
#include "Classes/Battle/SingleEvent/Decide.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace kiv::battle::event {

void Decide::run(BattleController* controller, engine::Dictionary* message) {
    BattleLayer* view = controller->getView();
    const engine::Number* by = message->getNumber("by");
    if (controller->getPhase() != BattleController::HandSelection || view == nullptr || by == nullptr) return;
    // Client order 0 is the local player, whose own decision just hides the marks and plays no
    // panel animation here.
    if (by->intValue() == view->getPlayerIndexFromClientOrder(0)) {
        view->hideAllCombinationMarks();
        return;
    }
    BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(by->intValue());
    if (panel == nullptr) return;
    panel->playDecideAnimation();
    view->updateCombinationMarks(-1);
}

}  // namespace kiv::battle::event
