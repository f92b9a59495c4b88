#pragma once

namespace engine {
class Dictionary;
}
class BattleController;

namespace kiv::battle::event {

// The single message "resurrecting": the answer to a continue, or its failure (the game is over).
class Resurrecting {
public:
    static void run(BattleController* controller, engine::Dictionary* message);
};

}  // namespace kiv::battle::event
