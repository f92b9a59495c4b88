#pragma once

namespace engine {
class Dictionary;
}
class BattleController;

namespace kiv::battle::event {

// The single message "decide": a participant confirmed its choice, while the hand selection is open.
class Decide {
public:
    static void run(BattleController* controller, engine::Dictionary* message);
};

}  // namespace kiv::battle::event
