#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEvent/EventHandler.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/KivUtils.h"
#include "engine/actions/DelayTime.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace kivtest {

// What a recording handler saw when the chain reached it.
struct PlayedEvent {
    std::string name;
    std::int64_t atMs = 0;  // wall-clock time of the test clock
};

// A record-event handler that notes its event's name and the time, in place of the real handler
// of that event. Like the real handlers it hands the participants of "stage_start", "turn_start"
// and "change" to the controller, and tells it of the local player's "player_died", so that the
// continue offer and the game over can be played.
class RecordingHandler : public BattleEvent::EventHandler {
public:
    static RecordingHandler* create(BattleLayer* view, BattleController* controller, engine::Dictionary* event,
                                    std::vector<PlayedEvent>* played) {
        auto* handler = new RecordingHandler();
        handler->init(view, controller, event);
        handler->played = played;
        handler->autorelease();
        return handler;
    }

    void update(float) override {
        const std::string name = event != nullptr ? event->stringValue("event") : "";
        played->push_back({name, kiv::nowInMsec()});
        engine::Array* participants = event != nullptr ? event->getArray("players") : nullptr;
        if (participants != nullptr && (name == "stage_start" || name == "turn_start" || name == "change")) {
            controller->setPlayers(participants);
        }
        if (name != "player_died") return;
        BattlePlayer* fallen = controller->getPlayer(event->intValue("died", -1));
        if (fallen != nullptr && fallen->getUserId() == controller->getMyId()) controller->onDying();
    }

private:
    std::vector<PlayedEvent>* played = nullptr;
};

// A controller whose records put a recording handler and the event's interval into the chain
// for every event, whatever its name.
class RecordingController : public BattleController {
public:
    static RecordingController* create() {
        auto* controller = new RecordingController();
        controller->init();
        controller->autorelease();
        return controller;
    }

    void addRecord(std::vector<engine::FiniteTimeAction*>& actions, engine::Dictionary* event) override {
        actions.push_back(RecordingHandler::create(getView(), this, event, &played));
        if (const engine::Number* interval = event->getNumber("interval")) {
            actions.push_back(engine::DelayTime::create(interval->floatValue()));
        }
    }

    std::vector<std::string> playedNames() const {
        std::vector<std::string> names;
        for (const PlayedEvent& event : played) names.push_back(event.name);
        return names;
    }

    std::vector<PlayedEvent> played;
};

}  // namespace kivtest
