/*
 * Thin entry points to the captured output; messageBoxes returns its list by value.
 */
#include "engine/testing/Captures.h"

namespace engine::testing {

LogView logs() { return LogView(); }

AudioView audio() { return AudioView(); }

std::vector<MessageBoxCall> messageBoxes() { return recordedMessageBoxes(); }

}  // namespace engine::testing
