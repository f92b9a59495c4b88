/*
 * Gives the event handlers their shared footing: it keeps the event alive and turns its indexes
 * into nodes, panels and places on the screen. Handlers are set up by init and do their work later
 * in update, reading the event through these helpers. The lookups accept a missing view and answer
 * with null, zero, -1 or an empty place, so callers test the result instead of the view.
 * Participants are named by server index in the events, while the side effects take the client
 * order.
 */
#include "Classes/Battle/BattleEvent/EventHandler.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleDeckInfoPopup.h"
#include "Classes/Battle/BattleEnemiesLayer.h"
#include "Classes/Battle/BattleLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

// Gives back the one reference that init took; event is still null when no dictionary was ever
// stored.
EventHandler::~EventHandler() {
    if (event != nullptr) event->release();
}

bool EventHandler::init(BattleLayer* battleView, BattleController* battleController, engine::Dictionary* eventData) {
    view = battleView;
    controller = battleController;
    // Retains the new dictionary before releasing the old one, so that a second init with the same
    // dictionary cannot free it in between.
    if (eventData != nullptr) eventData->retain();
    if (event != nullptr) event->release();
    event = eventData;
    return true;
}

// Skipped elements still count towards the position: if element 0 has no id and elements 1 and 2
// have ids 7 and 9, user 9 is found at 2.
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

BattleEnemyNode* EventHandler::getEnemyNode(int index) const {
    BattleEnemiesLayer* enemies = view != nullptr ? view->getEnemiesLayer() : nullptr;
    return enemies != nullptr ? enemies->getEnemyNode(index) : nullptr;
}

// Zero without a view or an enemies layer, so a range check against it turns down every index.
int EventHandler::getEnemyNodeSize() const {
    BattleEnemiesLayer* enemies = view != nullptr ? view->getEnemiesLayer() : nullptr;
    return enemies != nullptr ? static_cast<int>(enemies->getEnemyNodes().size()) : 0;
}

void EventHandler::refreshDeckPopupFor(BattlePlayer* participant) const {
    BattleDeckInfoPopup* popup = view != nullptr ? view->getDeckInfoPopup() : nullptr;
    // Setting the same participant again makes the popup take its changed values, so callers
    // change the participant before they call this.
    if (popup != nullptr && participant != nullptr && popup->getPlayer() == participant) popup->setPlayer(participant);
}

BattlePlayerSideEffectLayer* EventHandler::getSideEffects() const {
    return view != nullptr ? view->getPlayerSideEffectLayer() : nullptr;
}

int EventHandler::clientOrderOf(int playerIndex) const {
    return view != nullptr ? view->getPlayerOrderFromPlayerIndex(playerIndex) : -1;
}

void EventHandler::forEachDoer(const engine::Array* doers,
                               const std::function<void(BattleCharacterLayer&)>& callback) const {
    if (doers == nullptr || view == nullptr) return;
    for (std::size_t i = 0; i < doers->count(); ++i) {
        const engine::Number* index = doers->getNumber(i);
        if (index == nullptr) continue;
        // An index listed twice runs the callback twice; one without a panel is passed over.
        if (BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index->intValue())) callback(*panel);
    }
}

engine::Vec2 EventHandler::numberPlaceOf(int playerIndex) const {
    BattleCharacterLayer* panel = view != nullptr ? view->getPanelOfPlayerIndex(playerIndex) : nullptr;
    if (panel == nullptr) return {};
    const bool local = panel == view->getPlayerLayer();
    // With a panel at y 200 and a height of 100, the local number starts at (120, 280) and a
    // fellow's at (170, 190).
    return {local ? 120.0f : 170.0f, panel->getPositionY() - panel->getContentSize().height / 2 + (local ? 130.0f : 40.0f)};
}

void EventHandler::forEachParticipantEntry(
    const char* key, const char* required,
    const std::function<void(int, const engine::Dictionary&, BattleCharacterLayer&)>& callback) const {
    const engine::Array* entries = event != nullptr ? event->getArray(key) : nullptr;
    if (entries == nullptr || view == nullptr) return;
    // Runs over the participants and not over the array's length, so elements past the last
    // participant are ignored.
    for (int index = 0; index < BattleController::kParticipants; ++index) {
        const engine::Dictionary* entry = entries->getDictionary(static_cast<std::size_t>(index));
        BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index);
        if (entry == nullptr || entry->getNumber(required) == nullptr || panel == nullptr) continue;
        callback(index, *entry, *panel);
    }
}

}  // namespace BattleEvent
