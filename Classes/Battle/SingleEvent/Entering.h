#pragma once

namespace engine {
class Dictionary;
}
class BattleController;

namespace kiv::battle::event {

// The single message "entering": the battle is being entered; how long to wait and which waiting animation.
class Entering {
public:
    static void run(BattleController* controller, engine::Dictionary* message);
};

}  // namespace kiv::battle::event
