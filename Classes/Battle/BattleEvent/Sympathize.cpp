/*
 * Walks the event's nested arrays, sets of player indices, and has the panel of each index found
 * play its sympathy animation. A null event or a missing array simply gives no rounds of the loop.
 */
#include "Classes/Battle/BattleEvent/Sympathize.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

namespace {

constexpr int kPanelZOrderBase = 225;

}  // namespace

Sympathize* Sympathize::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Sympathize>(view, controller, event);
}

void Sympathize::update(float) {
    const engine::Array* sets = event != nullptr ? event->getArray("sympathize_sets") : nullptr;
    for (std::size_t s = 0; sets != nullptr && s < sets->count(); ++s) {
        const engine::Array* set = sets->getArray(s);
        for (std::size_t i = 0; set != nullptr && i < set->count(); ++i) {
            const engine::Number* index = set->getNumber(i);
            BattleCharacterLayer* panel = index != nullptr ? view->getPanelOfPlayerIndex(index->intValue()) : nullptr;
            // An entry that is no number, or an index without a panel, is passed over and the rest
            // of the set still plays.
            if (panel == nullptr) continue;
            panel->playSympathizeAnimation();
            // The index keeps the raised panels in a fixed order among themselves: index 0 gets
            // 225, index 2 gets 227.
            panel->setLocalZOrder(index->intValue() + kPanelZOrderBase);
        }
    }
}

}  // namespace BattleEvent
