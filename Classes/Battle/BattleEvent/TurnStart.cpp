/*
 * Opens a turn: the controller takes the enemies and participants from the event, leftovers of the
 * last turn are hidden, and the yell button, guard and panels are set for the new one. The enemies
 * layer is rebuilt just when its size no longer fits.
 */
#include "Classes/Battle/BattleEvent/TurnStart.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEvent/Participants.h"
#include "Classes/Battle/BattleEvent/WaveEnemies.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMonsterInfoPopup.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/Battle/BattleYellLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace BattleEvent {

EventHandler* TurnStart::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<TurnStart>(view, controller, event);
}

void TurnStart::update(float) {
    if (view == nullptr || controller == nullptr || event == nullptr) return;
    const engine::Array* enemies = event->getArray("enemies");
    // Checked before the count goes up, so an event without enemies changes nothing and is not
    // counted as a turn.
    if (enemies == nullptr) return;
    ++controller->turnCount;
    if (BattleStateIndicationLayer* indication = view->getStateIndicationLayer()) indication->hideAllIndication();
    view->showReconnectIndicator(false);
    controller->setEnemies(enemies);
    // With equal numbers the nodes on screen are kept; if 3 nodes stand against 2 enemies in the
    // event, the layer takes the new array.
    if (getEnemyNodeSize() != static_cast<int>(enemies->count())) WaveEnemies::setOnScreen(view, enemies);
    if (BattleMonsterInfoPopup* unitPopup = view->getMonsterInfoPopup()) unitPopup->setVisible(false);
    controller->setPlayers(event->getArray("players"));
    view->hideAllCombinationMarks();
    view->enableVorlLayer();
    if (BattleYellLayer* yell = view->getYellLayer()) {
        // Yelling needs both a living local player and at least one reserved point.
        yell->setYellEnabled(isAlive(view->getPlayerFromClientOrder(0)) && controller->getReservedYellPoint() > 0);
    }
    // Without the key the panels keep the guard they had.
    if (event->getNumber("guard") != nullptr) {
        const int guard = event->intValue("guard");
        forEachPanel(view, [guard](BattleCharacterLayer* panel) { panel->setGuard(guard); });
    }
    forEachSeat(view, controller, [](int, BattlePlayer* participant, BattleCharacterLayer* panel) {
        if (isAlive(participant)) panel->clean();
    });
}

}  // namespace BattleEvent
