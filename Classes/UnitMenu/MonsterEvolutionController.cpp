/*
 * A function-local static holds the instance, so later calls return the same pointer.
 */
#include "Classes/UnitMenu/MonsterEvolutionController.h"

MonsterEvolutionController* MonsterEvolutionController::sharedController() {
    static MonsterEvolutionController* const controller = new MonsterEvolutionController();
    return controller;
}
