#pragma once

#include <vector>

#include "engine/platform/MessageBox.h"
#include "engine/testing/AudioView.h"
#include "engine/testing/LogView.h"

namespace engine::testing {

// The captured log lines.
LogView logs();
// The recorded audio calls and sound states.
AudioView audio();
// The message boxes shown since the engine was reset.
std::vector<MessageBoxCall> messageBoxes();

}  // namespace engine::testing
