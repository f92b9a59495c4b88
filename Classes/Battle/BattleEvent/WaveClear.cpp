/*
 * Adds the wave's gains to the running totals in the controller and passes the new totals, not the
 * gains, to the menu page. The three gains are independent: a key that is absent leaves its total
 * and its display alone.
 */
#include "Classes/Battle/BattleEvent/WaveClear.h"

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/FrameNumbers.h"
#include "engine/base/Dictionary.h"

namespace BattleEvent {

using kiv::battle::FrameNumbers;

EventHandler* WaveClear::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<WaveClear>(view, controller, event);
}

void WaveClear::update(float) {
    if (view == nullptr || controller == nullptr || event == nullptr) return;
    BattleMenuLayer* menu = view->getMenuLayer();
    if (event->getNumber("coin") != nullptr) {
        // The total is kept in the controller even when there is no menu page; the display is a
        // copy that follows it.
        controller->coin = FrameNumbers::sum(controller->coin, event->intValue("coin"));
        if (menu != nullptr) menu->setCoin(controller->coin);
    }
    if (event->getNumber("xp") != nullptr) {
        controller->exp = FrameNumbers::sum(controller->exp, event->intValue("xp"));
        if (menu != nullptr) menu->setExp(controller->exp);
    }
    if (event->getNumber("material") != nullptr) {
        controller->material = FrameNumbers::sum(controller->material, event->intValue("material"));
        if (menu != nullptr) menu->setMaterial(controller->material);
    }
}

}  // namespace BattleEvent
