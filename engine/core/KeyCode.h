#pragma once

namespace engine {

// Keys the dispatcher delivers. BACK (the Android back button) and ESCAPE are one code, 6; the
// others come from the desktop host only.
enum class KeyCode : int {
    NONE = 0,
    BACK = 6,
    ESCAPE = 6,
    MENU = 15,
    ENTER = 35,
    SPACE = 59,
    LEFT_ARROW = 26,
    RIGHT_ARROW = 27,
    UP_ARROW = 28,
    DOWN_ARROW = 29,
};

}  // namespace engine
