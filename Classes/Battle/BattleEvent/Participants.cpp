/*
 * Walks the party for the event handlers, by server index or by client order, and leaves out
 * places with nothing to visit, so callbacks can use their pointers unchecked.
 */
#include "Classes/Battle/BattleEvent/Participants.h"

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"

namespace BattleEvent {

void forEachSeat(BattleLayer* view, BattleController* controller,
                 const std::function<void(int index, BattlePlayer* participant, BattleCharacterLayer* panel)>& visit) {
    if (view == nullptr || controller == nullptr) return;
    for (int index = 0; index < BattleController::kParticipants; ++index) {
        BattlePlayer* participant = controller->getPlayer(index);
        BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index);
        // A seat with only one of the two is skipped, yet the index passed on stays the server's:
        // with seat 1 empty, the calls get 0, 2 and 3.
        if (participant != nullptr && panel != nullptr) visit(index, participant, panel);
    }
}

void forEachPanel(BattleLayer* view, const std::function<void(BattleCharacterLayer* panel)>& visit) {
    if (view == nullptr) return;
    for (int order = 0; order < BattleLayer::kPanels; ++order) {
        if (BattleCharacterLayer* panel = view->getPanelOfClientOrder(order)) visit(panel);
    }
}

}  // namespace BattleEvent
