#pragma once

#include <string>

namespace engine {
class Dictionary;
}
class BattleController;

namespace kiv::battle::event {

using Handler = void (*)(BattleController* controller, engine::Dictionary* message);

// The handler of a single message by its "name", or null for a name the battle does not know.
// The table is made on first use and kept for the life of the program.
Handler handlerOf(const std::string& name);

}  // namespace kiv::battle::event
