#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// Prints a line whenever the game shows a popup ("popup: NAME", its layout name, or its class when
// the layout gave it no name), as ScreenReporter does for screens. A popup is a node that stands
// above a screen and is not the screen: a message popup or one derived from it, or a node whose
// class or layout name ends in "Popup", "PopupLayer", "ConfirmLayer" or "LevelUpInfoLayer"; the
// damage numbers over an enemy are none. It is shown while it runs and shows. Main thread only.
class PopupReporter {
public:
    explicit PopupReporter(std::FILE* out) : out_(out) {}

    // Looks at the running screen and the notification node; called after every frame.
    void update();

    // The popups shown now, back to front.
    static std::vector<const engine::Node*> shown();
    // A popup of that name is shown and stands (no timeline of its layout runs).
    static bool standing(const std::string& name);

private:
    std::FILE* out_;
    std::vector<const engine::Node*> lastShown_;  // identity only
};
