#pragma once

#include <string>
#include <vector>

namespace engine {
class Dictionary;
}
namespace BattleEvent {
class EventHandler;
}
class BattleController;
class BattleLayer;

// The events of the battle server's records and the handler each makes: a fixed list of
// (event name, factory), searched from the top, the first equal name winning.
class BattleRecordTable {
public:
    // Makes the autoreleased handler of one event of a record.
    using Factory = BattleEvent::EventHandler* (*)(BattleLayer* view, BattleController* controller,
                                                   engine::Dictionary* event);
    struct Entry {
        std::string name;
        Factory factory = nullptr;
    };

    static const std::vector<Entry>& entries();
};
