#include "Classes/Battle/BattleEvent/EventHandler.h"

#include "Classes/Battle/BattleController.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

EventHandler::~EventHandler() {
    if (event != nullptr) event->release();
}

bool EventHandler::init(BattleLayer* battleView, BattleController* battleController, engine::Dictionary* eventData) {
    view = battleView;
    controller = battleController;
    if (eventData != nullptr) eventData->retain();
    if (event != nullptr) event->release();
    event = eventData;
    return true;
}

int EventHandler::findMe(const engine::Array* players) const {
    if (players == nullptr || controller == nullptr) return -1;
    const int myId = controller->getMyId();
    for (std::size_t i = 0; i < players->count(); ++i) {
        const engine::Dictionary* player = players->getDictionary(i);
        if (player == nullptr || player->getNumber("id") == nullptr) continue;
        if (player->intValue("id") == myId) return static_cast<int>(i);
    }
    return -1;
}

kiv::battle::BattleEnemy EventHandler::getEnemy() const {
    return kiv::battle::BattleEnemy::fromStatus(event != nullptr ? event->getDictionary("enemy") : nullptr);
}

}  // namespace BattleEvent
