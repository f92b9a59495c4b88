#pragma once

#include <functional>
#include <new>

#include "Classes/Battle/BattleEnemy.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Vec2.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine
class BattleCharacterLayer;
class BattleController;
class BattleEnemyNode;
class BattleLayer;
class BattlePlayer;
class BattlePlayerSideEffectLayer;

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
    // The enemy node at that index of the enemies layer; null outside it.
    BattleEnemyNode* getEnemyNode(int index) const;
    // The number of enemy nodes of the current wave.
    int getEnemyNodeSize() const;

    engine::Dictionary* getEvent() const { return event; }
    BattleLayer* getView() const { return view; }
    BattleController* getController() const { return controller; }

protected:
    EventHandler() = default;

    // Allocates a handler of that class without throwing and initialises it; autoreleased.
    template <typename Handler>
    static Handler* createHandler(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
        auto* handler = new (std::nothrow) Handler();
        if (handler == nullptr) return nullptr;
        handler->init(view, controller, event);
        handler->autorelease();
        return handler;
    }
    // The deck popup shows the participant again when it shows that one.
    void refreshDeckPopupFor(BattlePlayer* participant) const;
    BattlePlayerSideEffectLayer* getSideEffects() const;
    // The client order of a server index; -1 without a panel.
    int clientOrderOf(int playerIndex) const;
    // The panel of each server index of the doers, in order; other elements are skipped.
    void forEachDoer(const engine::Array* doers, const std::function<void(BattleCharacterLayer&)>& callback) const;
    // Where the heal and guard numbers of a participant's panel rise: above the local panel's
    // hit points or a fellow panel's.
    engine::Vec2 numberPlaceOf(int playerIndex) const;
    // For each server index whose element of the event's array `key` is a dictionary holding a
    // number under `required`, and which has a panel: the callback with the index, the element
    // and the panel.
    void forEachParticipantEntry(const char* key, const char* required,
                                 const std::function<void(int, const engine::Dictionary&, BattleCharacterLayer&)>& callback) const;

    engine::Dictionary* event = nullptr;
    BattleLayer* view = nullptr;
    BattleController* controller = nullptr;
};

}  // namespace BattleEvent
