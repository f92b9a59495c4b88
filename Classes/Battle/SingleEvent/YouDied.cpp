/*
 * Ends the game through the controller without reading anything from the message.
 */
#include "Classes/Battle/SingleEvent/YouDied.h"

#include "Classes/Battle/BattleController.h"

namespace kiv::battle::event {

void YouDied::run(BattleController* controller, engine::Dictionary*) { controller->gameover(); }

}  // namespace kiv::battle::event
