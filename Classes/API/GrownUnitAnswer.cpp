/*
 * Copies the outcome of growing a unit into the player and the decks, and reports whether the
 * answer was complete.
 */
#include "Classes/API/GrownUnitAnswer.h"

#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool GrownUnitAnswer::apply(const engine::Dictionary* body) {
    // Both results are stored before they are combined; joining the calls with && would skip the
    // decks whenever the units are incomplete.
    bool unitsOk = applyUnits(body);
    bool decksOk = DataManager::getInstance()->updateDeckWithDictionary(body);
    return unitsOk && decksOk;
}

// All three or none.
bool GrownUnitAnswer::applyUnits(const engine::Dictionary* body) {
    if (body->getNumber("result") == nullptr || body->getNumber("coin") == nullptr ||
        body->getArray("kivs") == nullptr) {
        return false;
    }
    DataManager* data = DataManager::getInstance();
    data->getPlayer()->setCoin(body->intValue("coin"));
    data->updateKivsWithArray(body->getArray("kivs"));
    return true;
}

}  // namespace HomeApi
