#pragma once

#include <string>

namespace engine {
class EditBox;
}

namespace engine::testing {

// Types into an edit box as a person would: taps the box when no editing session is open
// (one frame), types the text one UTF-8 character at a time, then ends the session with the
// return key (endByReturn) or by dismissing the keyboard. False, with nothing typed, when the
// box is not running or the tap opened no session (disabled, hidden, covered).
bool typeInto(EditBox* box, const std::string& text, bool endByReturn);

}  // namespace engine::testing
