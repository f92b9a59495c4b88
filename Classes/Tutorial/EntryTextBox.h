#pragma once

#include <string>

#include "engine/ui/EditBox.h"

namespace kiv {

// The text box of the boot road's entry screens (the name entry, the take-over): 360 × 64 on the
// empty image, text size 28, no placeholder, the Done key and the input mode given, named and
// added to its holder. Null when it cannot be made or there is no holder. Main thread only.
engine::EditBox* addEntryTextBox(engine::Node* holder, const std::string& name, engine::EditBox::InputMode inputMode);

}  // namespace kiv
