#pragma once

namespace engine {
class Dictionary;
}
class BattleController;

namespace kiv::battle::event {

// The single message "entry_failed": an entry, join or raid entry was refused; a popup leaves the battle.
class EntryFailed {
public:
    static void run(BattleController* controller, engine::Dictionary* message);
};

}  // namespace kiv::battle::event
