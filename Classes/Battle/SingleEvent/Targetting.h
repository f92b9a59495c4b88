#pragma once

namespace engine {
class Dictionary;
}
class BattleController;

namespace kiv::battle::event {

// The single message "targetting": a participant aims at an enemy.
class Targetting {
public:
    static void run(BattleController* controller, engine::Dictionary* message);
};

}  // namespace kiv::battle::event
