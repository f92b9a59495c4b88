/*
 * Updates the yell points of the four seats and animates the panels that were yelled at. The
 * message as a whole is checked first; after that each seat stands alone, so a missing panel or
 * number skips that seat and not the rest.
 */
#include "Classes/Battle/SingleEvent/Yell.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/KivSound.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace kiv::battle::event {

namespace {

// Both arrays need exactly this many entries, because the player index is also the position in
// them.
constexpr std::size_t kSeats = 4;

}  // namespace

void Yell::run(BattleController* controller, engine::Dictionary* message) {
    const engine::Number* to = message->getNumber("to");
    const engine::Number* by = message->getNumber("by");
    const engine::Array* reserves = message->getArray("reserves");
    const engine::Array* receives = message->getArray("receives");
    BattleLayer* view = controller->getView();
    if (to == nullptr || by == nullptr || reserves == nullptr || receives == nullptr || reserves->count() != kSeats ||
        receives->count() != kSeats) {
        QVLogger::log(QVLogger::Debug, "%s:%d invalid data", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    const int local = view != nullptr ? view->getPlayerIndexFromClientOrder(0) : -1;
    // A missing view and a negative index from the view both end here, so view is not null below.
    if (local < 0) {
        QVLogger::log(QVLogger::Debug, "%s:%d not ready", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    const int yeller = by->intValue();
    const int target = to->intValue();
    // The local player's own yell plays neither this sound nor the panel animation here.
    if (yeller != local) kiv::playSoundEffect(SoundNames::SE_ALE_ALL, false);
    for (int index = 0; index < static_cast<int>(kSeats); ++index) {
        BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index);
        if (panel == nullptr) {
            QVLogger::log(QVLogger::Debug, "%s:%d not ready", __PRETTY_FUNCTION__, __LINE__);
            continue;
        }
        const auto seat = static_cast<std::size_t>(index);
        if (reserves->getNumber(seat) == nullptr || receives->getNumber(seat) == nullptr) {
            QVLogger::log(QVLogger::Debug, "%s:%d invalid data", __PRETTY_FUNCTION__, __LINE__);
            continue;
        }
        controller->setReservedYellPoint(index, reserves->intValue(seat));
        // Target -1 is everyone but the yeller: with yeller 2, seats 0, 1 and 3 receive. Target 2
        // reaches seat 2 alone, even when the yeller sits there.
        const bool receiving = (target == -1 && index != yeller) || index == target;
        if (!receiving) continue;
        if (yeller != local) panel->startYellAnimation();
        panel->updateReceivedYellPoint(receives->intValue(seat));
    }
}

}  // namespace kiv::battle::event
