#pragma once

#include "Classes/Battle/BattleEnemy.h"
#include "engine/actions/FiniteTimeAction.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine
class BattleController;
class BattleLayer;

namespace BattleEvent {

// The base of the handlers of a record's events: an action of no duration in the record's chain.
// When the chain reaches it, update() reads the event's dictionary once and drives the battle
// screen and the controller's battle state. It keeps the dictionary retained for as long as the
// chain holds it; the screen and the controller outlive the chain. Main thread only.
class EventHandler : public engine::FiniteTimeAction {
public:
    ~EventHandler() override;

    // Stores the three, retaining the event; always true.
    virtual bool init(BattleLayer* view, BattleController* controller, engine::Dictionary* event);
    // The handler's work; the argument is not used.
    void update(float t) override = 0;

    // The position of the local player in a list of player dictionaries: the first dictionary
    // whose number "id" is the controller's user id; -1 when there is none.
    int findMe(const engine::Array* players) const;
    // The event's "enemy" as an enemy state, its element and size from the unit master record.
    kiv::battle::BattleEnemy getEnemy() const;

    engine::Dictionary* getEvent() const { return event; }
    BattleLayer* getView() const { return view; }
    BattleController* getController() const { return controller; }

protected:
    EventHandler() = default;

    engine::Dictionary* event = nullptr;
    BattleLayer* view = nullptr;
    BattleController* controller = nullptr;
};

}  // namespace BattleEvent
